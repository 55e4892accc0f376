/*
 * Damages a sound JSON and a sound XML text in thousands of small ways and parses the results. A
 * TextFailure is an accepted outcome; a text that still parses is written, read and written again,
 * and both writings must agree. The Mutator is seeded with a constant, so each run sees the same
 * damage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "runtime/Xml.h"

using namespace rt;

// Damaged files must give a clear failure or a value that writes and reads back stably, never a
// crash; run under the sanitizers this also catches reads past the text.
namespace {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : state_(seed) {}
    // Works on its own copy, so the sample stays whole. The generator state carries over from call
    // to call, which gives each call different damage.
    std::string mutate(std::string text) {
        int edits = 1 + static_cast<int>(next() % 4);
        // A text emptied by an earlier edit ends the loop, as there is no position left to choose.
        for (int i = 0; i < edits && !text.empty(); ++i) {
            size_t at = next() % text.size();
            switch (next() % 4) {
                case 0:
                    text[at] = static_cast<char>(next() & 0xFF);
                    break;
                case 1:
                    text.erase(at, 1 + next() % 3);
                    break;
                case 2:
                    // Index 20 is the zero byte that ends the literal, so a zero can be inserted
                    // as well as the 20 listed characters.
                    text.insert(at, 1, "{}[]<>\"/:,=\\&;!?-\x01\xC3\xFF"[next() % 21]);
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

private:
    uint32_t state_;
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
};

}  // namespace

TEST(MutatedInput, JsonFailsCleanlyOrRoundTrips) {
    const std::string sample =
        R"({"song":{"song":"Test \u00e9","bpm":150.5,"notes":[{"sectionNotes":[[0,1,0],[93.75,2,187.5]],"mustHitSection":true}],)"
        R"("speed":2,"empty":{},"list":[null,false,"a\nb",-1e-5]}})";
    Mutator mutator(7);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = mutator.mutate(sample);
        try {
            Dynamic v = Json::parse(text);
            ++parsed;
            std::string once = Json::stringify(v);
            // The comparison is between the two writings, not with the damaged text, whose blanks
            // and escapes need not survive parsing.
            EXPECT_EQ(Json::stringify(Json::parse(once)), once) << text;
        } catch (const TextFailure&) {}
    }
    // Guards against a run in which all texts are refused and nothing is compared.
    EXPECT_GT(parsed, 0);
}

TEST(MutatedInput, XmlFailsCleanlyOrRoundTrips) {
    // Holds a declaration, attributes, an entity, a comment and a CDATA section, so the damage can
    // hit each of these.
    const std::string sample =
        "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"a.png\">\n\t<SubTexture name=\"x &amp; y\" x=\"1\" y=\"2\"/>\n"
        "\t<!-- c -->\n\t<t><![CDATA[<raw>]]>text</t>\n</TextureAtlas>\n";
    Mutator mutator(11);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = mutator.mutate(sample);
        try {
            auto doc = Xml::parse(text);
            ++parsed;
            std::string once = doc->print();
            EXPECT_EQ(Xml::parse(once)->print(), once) << text;
            // The other print mode is run without comparing its text; it just has to get through.
            doc->print(true);
        } catch (const TextFailure&) {}
    }
    EXPECT_GT(parsed, 0);
}
