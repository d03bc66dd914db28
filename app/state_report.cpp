/*
 * Builds the one-line JSON report. stateReport writes the screen id, game state and seed itself.
 * If the current screen implements DescribesLayout, it then has the screen describe itself into
 * JsonLayout. JsonLayout turns each typed add into a quoted name and a JSON value, and text()
 * joins them into one object.
 */
#include "app/state_report.h"

#include <cstdio>

#include "game/game_state_json.h"
#include "game/json_quoted.h"
#include "platform/shell/random.h"
#include "screens/layout_description.h"
#include "screens/screen_manager.h"

namespace app {

namespace {

class JsonLayout : public screens::LayoutFields {
public:
    void add(std::string_view name, int value) override { field(name, std::to_string(value)); }
    void add(std::string_view name, bool value) override { field(name, value ? "true" : "false"); }
    void add(std::string_view name, std::string_view value) override {
        field(name, game::jsonQuoted(value));
    }
    void add(std::string_view name, const gfx::Rect& value) override {
        std::string rectangle(1, '[');
        for (const int part : {value.x, value.y, value.width, value.height}) {
            // A size above 1 means a number already follows the '[', so separators go only between
            // parts: x 1, y 2, width 3, height 4 gives [1, 2, 3, 4].
            if (rectangle.size() > 1) {
                rectangle += ", ";
            }
            rectangle += std::to_string(part);
        }
        rectangle += ']';
        field(name, rectangle);
    }
    void add(std::string_view name, std::span<const std::string> values) override {
        std::string list;
        for (const std::string& value : values) {
            // An empty span gives []. A quoted empty string is never empty text, so it still
            // counts as a first element.
            list += (list.empty() ? "" : ", ") + game::jsonQuoted(std::string_view(value));
        }
        field(name, "[" + list + "]");
    }
    void add(std::string_view name, std::span<const bool> values) override {
        std::string list = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            list += i == 0 ? "" : ", ";
            list += values[i] ? "true" : "false";
        }
        field(name, list + "]");
    }

    std::string text() const { return "{" + body_ + "}"; }

private:
    void field(std::string_view name, const std::string& value) {
        // Fields keep the order the screen adds them, and a name added twice appears twice.
        if (!body_.empty()) {
            body_ += ", ";
        }
        body_ += game::jsonQuoted(name) + ": " + value;
    }

    std::string body_;
};

}  // namespace

std::string stateReport() {
    screens::ScreenManager* manager = screens::ScreenManager::instance();
    // With no manager, or no current screen id, the field is null, so the report is still valid
    // JSON.
    const auto id = manager ? manager->currentScreenId() : std::nullopt;
    std::string report = "{\"screen\": ";
    report += id ? std::to_string(static_cast<int>(*id)) : "null";
    report += ", \"game\": ";
    const game::GameState* state = game::GameState::instance();
    report += state ? game::gameStateJson(*state) : "null";
    report += ", \"seed\": " + std::to_string(platform::randomSeed());
    report += ", \"layout\": ";
    JsonLayout layout;
    const auto* described =
        manager ? dynamic_cast<const screens::DescribesLayout*>(manager->currentScreen()) : nullptr;
    // A screen that does not describe its layout gets "layout": null.
    if (described) {
        described->describeLayout(layout);
        report += layout.text();
    } else {
        report += "null";
    }
    return report + "}";
}

}  // namespace app
