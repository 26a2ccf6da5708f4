/*
 * Checks that a text field and a slider turn input into the right value and report it through
 * their callbacks. The typing cases push characters straight into a field, while the other tests
 * go through the shared event system, where a tap has to give the field the focus before text
 * reaches it. The callbacks write to local variables, so a test can compare what was reported with
 * what the control holds. Positions are canvas units, with the centre of the 720 x 1280 canvas at
 * 360, 640.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

struct TypingCase {
    const char* what;
    InputField::ContentType type;
    const char* allowed;
    int limit;
    const char* typed;
    const char* expected;
};

class Typing : public UiFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, CharactersAreFilteredAndCutAtTheLimit) {
    const TypingCase& c = GetParam();
    GameObject* o = Element("Field", nullptr, {0.5f, 0.5f}, {300, 60}, {0, 0}, true);
    auto* field = o->AddComponent<InputField>();
    field->contentType = c.type;
    field->allowedCharacters = c.allowed;
    field->characterLimit = c.limit;
    field->AppendInput(c.typed);
    EXPECT_EQ(field->text(), c.expected) << c.what;
}

// The allowed set and the limit work together: from "c0ffee C0FFEE12" the lower-case letters and
// the space drop out first, and only then do eight characters count, so the final 2 is cut. The
// last literal is split in two because "\xFFc" would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(
        TypingCase{"anything", InputField::ContentType::Standard, "", 0, "Hello 勇者!", "Hello 勇者!"},
        TypingCase{"limit counts characters, not bytes", InputField::ContentType::Standard, "", 3, "勇者さま",
                   "勇者さ"},
        TypingCase{"alphanumeric", InputField::ContentType::Alphanumeric, "", 0, "ab-1 2_Z勇", "ab12Z"},
        TypingCase{"integer with a leading sign only", InputField::ContentType::IntegerNumber, "", 0,
                   "-12-3x", "-123"},
        TypingCase{"decimal with one point", InputField::ContentType::DecimalNumber, "", 0, "3.1.4", "3.14"},
        TypingCase{"allowed set", InputField::ContentType::Standard, "0123456789ABCDEF", 8, "c0ffee C0FFEE12",
                   "0C0FFEE1"},
        TypingCase{"control characters and broken bytes", InputField::ContentType::Standard, "", 0,
                   "a\tb\x01\xFF"
                   "c",
                   "abc"}));

TEST_F(UiFixture, FieldFocusMirrorsTextAndEndsEditing) {
    GameObject* o = Element("Field", nullptr, {0.5f, 0.5f}, {300, 60}, {0, 0}, true);
    auto* field = o->AddComponent<InputField>();
    GameObject* label = Element("Text", o, {0.5f, 0.5f}, {300, 60});
    field->textComponent = label->AddComponent<Text>();
    GameObject* hint = Element("Placeholder", o, {0.5f, 0.5f}, {300, 60});
    field->placeholder = hint->AddComponent<Text>();
    std::string ended;
    field->onEndEdit = [&](const std::string& s) { ended = s; };
    std::vector<bool> wanted;
    events.onTextInputWanted = [&](bool w) { wanted.push_back(w); };
    world.Step(1);
    EXPECT_TRUE(hint->activeSelf());

    events.TextInput("ignored");  // nothing has the focus yet
    EXPECT_EQ(field->text(), "");
    Tap({360, 640});
    ASSERT_EQ(events.focused(), field);
    EXPECT_FALSE(hint->activeSelf());
    events.TextInput("あいう");
    // Backspace takes off a whole character, which is three bytes of UTF-8 here, not just the last
    // byte.
    events.Backspace();
    EXPECT_EQ(field->text(), "あい");
    EXPECT_EQ(field->textComponent->text(), "あい");
    // Tapping elsewhere ends the edit.
    Tap({20, 20});
    EXPECT_EQ(events.focused(), nullptr);
    EXPECT_EQ(ended, "あい");
    // One true when the field gains the focus and one false when it loses it, with no repeats in
    // between.
    EXPECT_EQ(wanted, (std::vector<bool>{true, false}));

    field->interactable = false;
    Tap({360, 640});
    EXPECT_EQ(events.focused(), nullptr);
}

TEST_F(UiFixture, SliderFollowsThePointerWithinItsRange) {
    GameObject* o = Element("Slider", nullptr, {0.5f, 0.5f}, {400, 40}, {0, 0}, true);
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    GameObject* fill = Element("Fill", o, {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> changes;
    slider->onValueChanged = [&](float v) { changes.push_back(v); };
    // The slider is 400 wide and centred, so it spans x 160 to 560. A tap at 260 is 100 / 400 of
    // the way, and a quarter of the range 0 to 10 is 2.5.
    Tap({160 + 100, 640});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Layout();
    EXPECT_FLOAT_EQ(R(fill).width, 100);
    // Dragging past the end clamps.
    events.PointerDown({300, 640});
    events.PointerMove({700, 640});
    events.PointerUp({700, 640});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->SetValueWithoutNotify(1);
    // The last reported value is still 4 although the slider now holds 1, which shows that the
    // silent setter skipped the callback.
    EXPECT_FLOAT_EQ(changes.back(), 4);
    slider->interactable = false;
    // 560 is the slider's right end and would give 10 if the control still reacted.
    Tap({560, 640});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
