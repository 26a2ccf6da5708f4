/*
 * Builds the cloud panel's object tree in code, wires its buttons to a CloudController on the
 * root, and registers the panel together with a bot that can dismiss it. Creation adds the network
 * and controller components first, then fills the text list, then builds two menus and the dialog,
 * storing in the controller the parts it toggles or reads. Many sizes, fonts and colours come from
 * layout lookups with fallback values given here. StartCloud still has to be called afterwards to
 * supply the record and the callbacks.
 */
#include "game/cloud/CloudPrefabs.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/cloud/CloudController.h"
#include "game/cloud/NetworkController.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::InputField;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* P = "cloud";

SDL_Color Ink() {
    return UiLayout::Colour(P, "ink", {58, 36, 22, 255});
}

// The cast cuts off fractions, so 24.9 becomes 24. The canvas sorting order is read through this
// too.
int FontSize(const char* key, float fallback) {
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}

// The anchor is the parent's top centre, so a y of -60 lies 60 units below the top edge. The text
// arrives ready to show, whereas Field takes a key and looks it up.
GameObject* Caption(const std::string& name, Transform* parent, Vector2 position, const std::string& text,
                    int fontSize) {
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 1}, UiLayout::Vec(P, "captionSize", {560, 44}), position);
    UiFactory::Label("Text", &o->transform(), text, fontSize, Ink());
    return o;
}

// Typed text and placeholder are two labels over the same box, both inset by 16 at the sides so
// they start at the same point. The limit bounds only the length; the controller still checks the
// value when a button is pressed.
InputField* Field(const std::string& name, Transform* parent, Vector2 position, const std::string& placeholderKey,
                  InputField::ContentType type, int limit) {
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 1}, UiLayout::Vec(P, "fieldSize", {520, 72}), position);
    UiFactory::Picture(o, "ui_solid", UiLayout::Colour(P, "field", {255, 250, 240, 255}));
    auto* field = o->AddComponent<InputField>();
    field->contentType = type;
    field->characterLimit = limit;
    const int size = FontSize("fieldFontSize", 24);
    field->textComponent = UiFactory::Label("Text", &o->transform(), "", size, Ink(), TextAnchor::MiddleLeft);
    field->textComponent->gameObject().GetComponent<engine::RectTransform>()->Stretch(16, 0, 16, 0);
    field->placeholder = UiFactory::Label("Placeholder", &o->transform(), UiFactory::UiText(placeholderKey), size,
                                          UiLayout::Colour(P, "placeholder", {150, 130, 110, 255}),
                                          TextAnchor::MiddleLeft);
    field->placeholder->gameObject().GetComponent<engine::RectTransform>()->Stretch(16, 0, 16, 0);
    return field;
}

GameObject* Window(const std::string& name, Transform* parent) {
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 0.5f}, UiLayout::Vec(P, "windowSize", {640, 1000}));
    UiFactory::Picture(o, "ui_dialog", UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));
    return o;
}

// The button callbacks capture the raw controller pointer. That holds because buttons and
// controller hang under one root and are destroyed together.
void BuildMainMenu(CloudController* c, Transform* container) {
    GameObject* menu = Window("MainMenu", container);
    Transform* w = &menu->transform();
    const Vector2 button = UiLayout::Vec(P, "buttonSize", {420, 84});
    Caption("Caption", w, {0, -60}, UiFactory::UiText("CloudTitle"), FontSize("captionFontSize", 34));
    UiFactory::TextButton("CloudButton", w, "Cloud", "ui_button", {0.5f, 1}, button, {0, -160},
                          [c] { c->ButtonCloud(); });
    Caption("ReportCaption", w, {0, -270}, UiFactory::UiText("CloudReportCaption"), FontSize("labelFontSize", 26));
    c->MemoField = Field("MemoField", w, {0, -340}, "CloudMemoPlaceholder", InputField::ContentType::Standard, 200);
    UiFactory::TextButton("ReportUploadButton", w, "CloudReportSend", "ui_button_blue", {0.5f, 1}, button,
                          {0, -440}, [c] { c->ButtonReportUpload(); });
    // The development build's way to look at a player's report on this device.
    GameObject* develop = UiFactory::Rect("ReportDownload", w, {0.5f, 1}, {560, 200}, {0, -620});
    // Ten characters fit the largest 32-bit number, 2147483647, but also larger ones such as
    // 9999999999, which ButtonReportDownload refuses.
    c->ReportNo = Field("ReportNo", &develop->transform(), {0, -36}, "CloudReportNoPlaceholder",
                        InputField::ContentType::IntegerNumber, 10);
    UiFactory::TextButton("ReportDownloadButton", &develop->transform(), "CloudReportFetch", "ui_button_blue",
                          {0.5f, 1}, button, {0, -136}, [c] { c->ButtonReportDownload(); });
    // This is the whole group, not the button alone, so StartCloud hides the number input along
    // with it outside debug builds.
    c->ReportDownloadButton = develop;
    UiFactory::TextButton("CloseButton", w, "Close", "ui_button", {0.5f, 0}, button, {0, 80},
                          [c] { c->ButtonMainClose(); });
    c->MainMenu = menu;
}

void BuildSubMenu(CloudController* c, Transform* container) {
    GameObject* menu = Window("SubMenu", container);
    Transform* w = &menu->transform();
    const Vector2 button = UiLayout::Vec(P, "buttonSize", {420, 84});
    Caption("Caption", w, {0, -60}, UiFactory::UiText("Cloud"), FontSize("captionFontSize", 34));
    Caption("IDCaption", w, {0, -130}, UiFactory::UiText("CloudIDCaption"), FontSize("labelFontSize", 26));
    GameObject* id = UiFactory::Rect("IDText", w, {0.5f, 1}, {580, 50}, {0, -185});
    c->IDText = UiFactory::Label("Text", &id->transform(), "", FontSize("idFontSize", 24), Ink());
    Caption("IDFieldCaption", w, {0, -250}, UiFactory::UiText("CloudIDFieldCaption"), FontSize("labelFontSize", 26));
    c->IDField = Field("IDField", w, {0, -315}, "CloudIDPlaceholder", InputField::ContentType::Standard, 64);
    // Service IDs may be written with dashes or underscores between their letters and digits.
    c->IDField->allowedCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    Caption("PassCaption", w, {0, -400}, UiFactory::UiText("CloudPassCaption"), FontSize("labelFontSize", 26));
    // Longer than an upload accepts, so a player who types too much is told instead of silently cut.
    c->PassField = Field("PassField", w, {0, -465}, "CloudPassPlaceholder", InputField::ContentType::Alphanumeric, 16);
    UiFactory::TextButton("UploadButton", w, "CloudUpload", "ui_button", {0.5f, 1}, button, {0, -580},
                          [c] { c->ButtonUpload(); });
    UiFactory::TextButton("DownloadButton", w, "CloudDownload", "ui_button", {0.5f, 1}, button, {0, -690},
                          [c] { c->ButtonDownload(); });
    UiFactory::TextButton("BackButton", w, "Back", "ui_button_blue", {0.5f, 0}, button, {0, 80},
                          [c] { c->ButtonSubClose(); });
    // Built hidden so that only one menu shows; ButtonCloud and ButtonSubClose then swap the two.
    menu->SetActive(false);
    c->SubMenu = menu;
}

// Hangs under the root and not the container, so its backdrop is not confined to the container's
// safe area.
void BuildDialog(CloudController* c, Transform* root) {
    GameObject* dialog = UiFactory::Stretch("Dialog", root);
    UiFactory::Picture(dialog, "ui_solid", UiLayout::Colour("common", "backdrop", {10, 8, 6, 150}));
    GameObject* window =
        UiFactory::Rect("Window", &dialog->transform(), {0.5f, 0.5f}, UiLayout::Vec(P, "dialogSize", {600, 460}));
    UiFactory::Picture(window, "ui_dialog", UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));
    Transform* w = &window->transform();
    GameObject* text = UiFactory::Rect("Message", w, {0.5f, 1}, UiLayout::Vec(P, "dialogTextSize", {520, 260}),
                                       {0, -160});
    c->DialogText = UiFactory::Label("Text", &text->transform(), "", FontSize("dialogFontSize", 28), Ink());
    const Vector2 button = UiLayout::Vec(P, "dialogButtonSize", {220, 80});
    // OK shares the bottom row with Yes and No and would overlap them: at the fallback width of
    // 220, centred on their positions, Yes spans -240 to -20, No 20 to 240 and OK -110 to 110. The
    // controller therefore shows either OK or the pair.
    c->ButtonDefaltObject = &UiFactory::TextButton("OKButton", w, "OK", "ui_button", {0.5f, 0}, button, {0, 70},
                                                   [c] { c->ButtonDefalt(); })
                                 ->gameObject();
    c->ButtonYesObject = &UiFactory::TextButton("YesButton", w, "Yes", "ui_button", {0.5f, 0}, button, {-130, 70},
                                                [c] { c->ButtonYes(); })
                              ->gameObject();
    c->ButtonNoObject = &UiFactory::TextButton("NoButton", w, "No", "ui_button_blue", {0.5f, 0}, button, {130, 70},
                                               [c] { c->ButtonNo(); })
                             ->gameObject();
    dialog->SetActive(false);
    c->DialogObject = dialog;
}

// A missing or inactive button counts as not tapped, which lets the bot try No first and fall back
// to OK.
bool TapChild(GameObject* object) {
    return object && object->activeInHierarchy() && PanelBots::Tap(object);
}

}  // namespace

// With a parent the panel stretches over it. Without one the root gets its own RectTransform and
// Canvas, sorted at 60 unless the layout says otherwise.
GameObject* CreateCloudPanel(Transform* parent) {
    GameObject* root = nullptr;
    if (parent) {
        root = UiFactory::Stretch(CLOUD_PANEL, parent);
    } else {
        root = GameObject::Create(CLOUD_PANEL);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = FontSize("sortingOrder", 60);
    }
    // The whole screen is the panel's: taps never reach the title below.
    UiFactory::Picture(UiFactory::Stretch("Backdrop", &root->transform()), "ui_solid",
                       UiLayout::Colour("common", "backdrop", {10, 8, 6, 150}));
    auto* network = root->AddComponent<NetworkController>();
    auto* c = root->AddComponent<CloudController>();
    c->NetworkController = network;
    // GetLocalize searches this copy later. A key with no row is skipped and, like a missing
    // database, leads to empty text instead of a failure.
    if (const DatabaseOperator* data = DatabaseOperator::Current())
        for (const std::string& key : CloudController::TextKeys())
            if (const LocalizeParams* row = LocalizeData::Find(data->LocalizeData.SystemLocalizeList, key))
                c->LocalizeList.push_back(LocalizeStatus{row->ID, row->Localizes});

    GameObject* container = UiFactory::Stretch("ContainerPanel", &root->transform());
    container->AddComponent<engine::SafeArea>();
    c->ContainerPanel = container;
    BuildMainMenu(c, &container->transform());
    BuildSubMenu(c, &container->transform());
    BuildDialog(c, &root->transform());
    return root;
}

// Takes one step per call and returns whether a tap succeeded. Leaving the sub menu therefore
// needs two calls: the first presses Back, the next presses Close on the main menu.
bool CloudPanelBot() {
    GameObject* root = GameObject::Find(CLOUD_PANEL);
    auto* c = root && root->activeInHierarchy() ? root->GetComponent<CloudController>() : nullptr;
    if (!c) return false;
    // An open dialog ends the call even if no button can be tapped. While a request is out all
    // three are inactive, so the result is false and the menus behind stay untouched.
    if (c->IsDialogOpen()) {
        // A question is declined (the bot never moves or replaces the save); a message is confirmed.
        if (TapChild(c->ButtonNoObject)) return true;
        return TapChild(c->ButtonDefaltObject);
    }
    // The first active menu decides the result, with the sub menu looked at first. If its button
    // is not found, the call returns false without trying the other.
    for (auto [menu, button] : {std::pair{c->SubMenu, "BackButton"}, std::pair{c->MainMenu, "CloseButton"}}) {
        if (!menu || !menu->activeInHierarchy()) continue;
        Transform* t = menu->transform().Find(button);
        return t && PanelBots::Tap(&t->gameObject());
    }
    return false;
}

// Template and bot share one key, which is also the object name CreateCloudPanel gives the root
// and CloudPanelBot searches for, so all of these must stay equal.
void RegisterCloudPrefab() {
    PrefabData::RegisterTemplate(CLOUD_PANEL, [](Transform* parent) { return CreateCloudPanel(parent); });
    PanelBots::Register(CLOUD_PANEL, CloudPanelBot);
}

}  // namespace game
