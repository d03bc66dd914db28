/*
 * Serialises a GameState by hand into one compact JSON object. JsonObject collects "name":value
 * pairs from text that is already JSON, and number, boolean, array and text each turn one value
 * into such text. gameStateJson feeds every field in a fixed order, so the members come out in the
 * order of its calls. Nested objects, such as each score row, are built with their own JsonObject
 * and passed in as finished text.
 */
#include "game/game_state_json.h"

#include <array>
#include <cstdio>
#include <span>

#include "game/json_quoted.h"
#include "platform/text/utf8.h"

namespace game {

namespace {

class JsonObject {
public:
    void field(const char* name, const std::string& json) {
        // An empty buffer means no field has been written yet, so the first field opens the brace
        // and each later one is preceded by a comma. Name and json are copied as given, so json
        // must already be valid JSON text.
        out_ += out_.empty() ? "{" : ",";
        out_ += "\"";
        out_ += name;
        out_ += "\":";
        out_ += json;
    }
    // With no field at all the result is {}; otherwise the open object gets its closing brace.
    std::string close() const { return out_.empty() ? "{}" : out_ + "}"; }

private:
    std::string out_;
};

std::string number(int value) {
    return std::to_string(value);
}
std::string boolean(bool value) {
    return value ? "true" : "false";
}

template <typename T, typename Format>
std::string array(std::span<const T> values, Format format) {
    // An empty span gives []; format turns each element into JSON text.
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += format(values[i]);
    }
    out += ']';
    return out;
}

std::string text(const std::u16string& value) {
    // A name that is not valid UTF-16 is shown with U+FFFD for its bad units.
    std::u16string cleaned = value;
    // Walks the UTF-16 units; a high surrogate followed by a low one is a pair, and both are
    // stepped over.
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        const char16_t unit = cleaned[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < cleaned.size() && cleaned[i + 1] >= 0xDC00 &&
            cleaned[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            cleaned[i] = 0xFFFD;
        }
    }
    return jsonQuoted(platform::utf16ToUtf8(cleaned).value_or(""));
}

}  // namespace

std::string gameStateJson(const GameState& state) {
    JsonObject json;
    json.field("levelsCompleted", number(state.levelsCompleted));
    json.field("hintsLeft", number(state.hintsLeft));
    json.field("levelFinds", number(state.levelFinds));
    json.field("timeLimit", number(state.timeLimit));
    json.field("timeLeft", number(state.timeLeft));
    json.field("levelCount", number(state.levelCount));
    json.field("orderPos", number(state.orderPos));
    // levelOrder is written only when it points somewhere and levelCount is positive, reading
    // exactly levelCount ints from it; otherwise the member is JSON null.
    json.field("levelOrder",
               state.levelOrder && state.levelCount > 0
                   ? array(std::span<const int>(state.levelOrder.get(),
                                                static_cast<std::size_t>(state.levelCount)),
                           number)
                   : "null");
    json.field("points", number(state.points));
    json.field("comboCounts", array(std::span<const int>(state.comboCounts), number));
    json.field("comboLength", number(state.comboLength));
    json.field("scores", array(std::span<const ScoreEntry>(state.scores), [](const ScoreEntry& e) {
                   JsonObject entry;
                   entry.field("levels", number(e.levels));
                   entry.field("points", number(e.points));
                   return entry.close();
               }));
    // Phases are written as their integer values.
    json.field("phase", number(static_cast<int>(state.phase)));
    json.field("previousPhase", number(static_cast<int>(state.previousPhase)));
    json.field("levelWon", boolean(state.levelWon));
    json.field("tutorial", boolean(state.tutorial));
    json.field("tutorialStep", number(state.tutorialStep));
    json.field("differences",
               array(std::span<const Difference>(state.differences), [](const Difference& d) {
                   // Each rectangle becomes a four-number array in the order x, y, width, height.
                   const std::array<int, 4> rectangle{d.x, d.y, d.width, d.height};
                   return array(std::span<const int>(rectangle), number);
               }));
    json.field("found", array(std::span<const bool>(state.found), boolean));
    json.field("differenceOrder", array(std::span<const int>(state.differenceOrder), number));
    json.field("differenceCount", number(state.differenceCount));
    json.field("differenceSide", array(std::span<const int>(state.differenceSide), number));
    json.field("missMarker", number(state.missMarker));
    json.field("foundCount", number(state.foundCount));
    json.field("pictureWidth", number(state.pictureWidth));
    json.field("pictureHeight", number(state.pictureHeight));
    // Only whether a pack module is open, not what it holds.
    json.field("packModule", boolean(state.packModule != nullptr));
    json.field("packName", text(state.packName));
    return json.close();
}

}  // namespace game
