#pragma once
// The release contract of engine objects: destroy drops references (the object stays valid).
namespace zazovu::util {

class IFlxDestroyable {
public:
    virtual ~IFlxDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace zazovu::util
