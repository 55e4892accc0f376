#pragma once
// A class that writes and reads its own content between "C", its class name and "g" in
// the serialization text, instead of having its fields listed.
namespace rt {

class Serializer;
class Unserializer;

class CustomSerializable {
public:
    virtual ~CustomSerializable() = default;
    virtual void customSerialize(Serializer& writer) = 0;
    virtual void customUnserialize(Unserializer& reader) = 0;
};

}  // namespace rt
