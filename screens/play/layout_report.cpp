/*
 * Copies the play screen's sizes, rectangles, input flags and the state of its marks, animations
 * and timers into the given fields under fixed names. Nothing on the screen changes, so it can be
 * called at any time, before or after a layout.
 */
#include <array>

#include "platform/text/utf8.h"
#include "screens/play/game_screen.h"

namespace screens {

// Scripts and tests read the play screen through these names; a name stays
// once it is reported.
void GameScreen::describeLayout(LayoutFields& fields) const {
    fields.add("clientWidth", clientWidth_);
    fields.add("clientHeight", clientHeight_);
    fields.add("sourceWidth", sourceWidth_);
    fields.add("sourceHeight", sourceHeight_);
    fields.add("shownWidth", shownWidth_);
    fields.add("shownHeight", shownHeight_);
    fields.add("pictureLeft", pictureLeft_);
    fields.add("pictureTop", pictureTop_);
    fields.add("bandLeft", bandLeft_);
    fields.add("bandTop", bandTop_);
    fields.add("bandHeight", bandHeight_);
    fields.add("buttonWidth", buttonWidth_);
    fields.add("buttonHeight", buttonHeight_);
    fields.add("timeBar", timeBar_);
    fields.add("findsBox", findsBox_);
    fields.add("hintButton", hintButton_);
    fields.add("menuButton", menuButton_);
    fields.add("pauseBox", pauseBox_);
    fields.add("pauseHighlight", pauseHighlight_);
    fields.add("pauseSelection", pauseSelection_);
    fields.add("statsBox", statsBox_);
    fields.add("cursor", cursor_);
    fields.add("cursorStep", cursorStep_);
    fields.add("menuButtonDown", menuButtonDown_);
    fields.add("hintButtonDown", hintButtonDown_);
    fields.add("pauseItemChosen", pauseItemChosen_);
    fields.add("tickCount", static_cast<int>(tickCount_));

    // One flag per mark slot. Value-initialised, so each flag starts false.
    std::array<bool, kMarks> foundRunning{};
    std::array<bool, kMarks> foundShown{};
    std::array<bool, kMarks> missRunning{};
    for (std::size_t k = 0; k < kMarks; ++k) {
        foundRunning[k] = foundMarks_[k].running();
        // A found mark counts as shown while it runs, and also once it has stopped with
        // visibleWhenStopped set, so the still frames that resumeLevel puts back are reported as
        // shown.
        foundShown[k] = foundMarks_[k].running() || foundMarks_[k].visibleWhenStopped;
        missRunning[k] = missMarks_[k].running();
    }
    fields.add("foundMarks", foundRunning);
    fields.add("foundMarksShown", foundShown);
    fields.add("missMarks", missRunning);
    fields.add("comboAnimation", comboAnimation_.running());
    fields.add("wonAnimation", wonAnimation_.running());
    fields.add("lostAnimation", lostAnimation_.running());
    fields.add("promptAnimation", promptAnimation_.running());
    // A timer counts as running when its id is non-zero, the same test updateDisplayAwake uses. In
    // the tutorial, restartCountdown acquires no countdown timer.
    fields.add("countdownTimer", countdownTimer_.id() != 0);
    fields.add("markTimer", markTimer_.id() != 0);
    // The popup's text, as the combo label shows it.
    const char16_t* combo = comboLabel_.text();
    // A null text and a failed conversion both become an empty string, so the field is always
    // added. comboText must outlive the string_view made from it below.
    const std::string comboText =
        platform::utf16ToUtf8(combo != nullptr ? combo : u"").value_or("");
    fields.add("comboLabel", std::string_view(comboText));
}

}  // namespace screens
