/*
 * Runs the save-transfer panel: button handlers check the input, show a waiting dialog without
 * buttons, send a request through NetworkController and turn the reply into a message. StartCloud
 * comes first, since it supplies the record, the callbacks and the language index that the other
 * methods use. One dialog serves as question, message and waiting notice, and its stored actions
 * decide what the next press does. A successful upload drops the held record, while a successful
 * download replaces it. Replies find the panel through an ObjectRef, so one that arrives after the
 * panel closed is ignored.
 */
#include "game/cloud/CloudController.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/cloud/NetworkController.h"
#include "game/data/TextFormat.h"
#include "game/records/GameRecord.h"

namespace game {

using engine::Debug;

namespace {

void Touch() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
}

void Cancel() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSE();
}

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx, so the
// pass code limits apply to characters and not to bytes. For "aé" the bytes are 61 C3 A9; masking
// with C0 gives 40, C0 and 80, so the count is 2.
size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The fallback is static because a reference to it is returned. A missing field reads as empty
// input and meets the same checks.
const std::string& FieldText(const engine::InputField* field) {
    static const std::string empty;
    return field ? field->text() : empty;
}

}  // namespace

// CreateCloudPanel copies the rows for these keys into LocalizeList, so a key passed to
// GetLocalize but absent here would come out as empty text.
const std::vector<std::string>& CloudController::TextKeys() {
    static const std::vector<std::string> keys = {
        "ERRORCONNECT", "ERRORIDPASS",   "ERRORPASSCORD", "REPORTUPLOAD",  "FAILEDUPLOAD",
        "UPLOADED",     "DATADOWNLOAD",  "FAILEDDOWNLOAD", "WAITTIME",     "CHECKUPLOAD",
        "CHECKDOWNLOAD", "ERRORREPORT",  "ERRORID",       "FAILEDSTARTUP", "CONNECTING",
        "NODATA",       "ERRORREPORTNO", "ERRORDATA"};
    return keys;
}

std::string CloudController::UniqueID() {
    return engine::Prefs::GetString(NetworkController::UNIQUE_ID_KEY, "");
}

std::string CloudController::CodeText(int64_t code) {
    return std::to_string(code);
}

// Takes the word at localizeNo from the first row with this ID. The index is checked against that
// row's own length: with two words, 0 and 1 work and 2 gives empty text. The match returns at
// once, so r1 and r2 are moved from at most once.
std::string CloudController::GetLocalize(const std::string& id, std::optional<std::string> r1,
                                         std::optional<std::string> r2) const {
    for (const LocalizeStatus& row : LocalizeList) {
        if (row.ID != id) continue;
        if (localizeNo < 0 || localizeNo >= static_cast<int>(row.Word.size())) return {};
        return TextFormat::Format(row.Word[static_cast<size_t>(localizeNo)], {std::move(r1), std::move(r2)});
    }
    return {};
}

// Puts the view back to the main menu with no dialog before deciding whether to register, so
// nothing from an earlier opening stays on screen. A stored ID ends the call without a request.
void CloudController::StartCloud(int localizeNoIn, std::shared_ptr<GameRecord> recordIn,
                                 std::function<void()> upLoaded,
                                 std::function<void(std::shared_ptr<GameRecord>)> downLoaded) {
    localizeNo = localizeNoIn;
    record = std::move(recordIn);
    actionUpLoaded = std::move(upLoaded);
    actionDownLoaded = std::move(downLoaded);
    if (ReportDownloadButton) ReportDownloadButton->SetActive(Debug::IsDebugBuild());
    if (MainMenu) MainMenu->SetActive(true);
    if (SubMenu) SubMenu->SetActive(false);
    // Has to come before ShowConnecting below, or it would hide the waiting dialog straight away.
    HideDialog();

    const std::string stored = UniqueID();
    if (!stored.empty()) {
        SetTextID(stored);
        return;
    }
    if (!NetworkController) return;
    ShowConnecting();
    // The reply can arrive after the panel was destroyed, so the callback looks the controller up
    // again through this reference instead of capturing the bare pointer.
    engine::ObjectRef<CloudController> self(this);
    NetworkController->StartUp("", [self](int64_t code, std::shared_ptr<ResponseStartUp> response) {
        CloudController* c = self.Get();
        if (!c) return;
        // Without an ID no transfer can be tried, so a failed start-up closes the panel after its message.
        auto close = [self] {
            if (CloudController* p = self.Get()) p->ButtonMainClose();
        };
        // Tested first because the lines below dereference response. Passing this test is not yet
        // success: the service's own status must also be "0".
        if (code >= NetworkController::FAILURE || !response) {
            c->SetDialog(c->GetLocalize("ERRORCONNECT", ""), close);
            return;
        }
        if (response->StatusCode() != "0" || response->Result().ID().empty()) {
            // A refusal carries no ID worth keeping; storing it would leave the device with an empty one.
            c->SetDialog(c->GetLocalize("FAILEDSTARTUP", response->StatusCode()), close);
            return;
        }
        c->SetTextID(response->Result().ID());
        c->HideDialog();
    });
}

// Filling the input as well means a download uses this device's own ID unless the player types
// another.
void CloudController::SetTextID(const std::string& id) {
    if (IDText) IDText->SetText(id);
    if (IDField) IDField->SetText(id);
}

void CloudController::ButtonCloud() {
    Touch();
    if (MainMenu) MainMenu->SetActive(false);
    if (SubMenu) SubMenu->SetActive(true);
}

void CloudController::ButtonSubClose() {
    Cancel();
    if (SubMenu) SubMenu->SetActive(false);
    if (MainMenu) MainMenu->SetActive(true);
}

// The component sits on the panel's root, so this removes the menus, the dialog and the network
// component with it.
void CloudController::ButtonMainClose() {
    gameObject().world().Destroy(&gameObject());
}

bool CloudController::IsDialogOpen() const {
    return DialogObject && DialogObject->activeSelf();
}

// Clears the actions as well as the view, so a handler called while no dialog is showing has
// nothing to run.
void CloudController::HideDialog() {
    if (DialogObject) DialogObject->SetActive(false);
    ActionDefault = nullptr;
    ActionYes = nullptr;
    ActionNo = nullptr;
}

// Drops the Yes and No actions along with their buttons, so a message that follows a question
// cannot run the question's answers. The dialog is activated last, once its text and buttons are
// set.
void CloudController::SetDialog(const std::string& message, std::function<void()> action) {
    if (DialogText) DialogText->SetText(message);
    if (ButtonDefaltObject) ButtonDefaltObject->SetActive(true);
    if (ButtonYesObject) ButtonYesObject->SetActive(false);
    if (ButtonNoObject) ButtonNoObject->SetActive(false);
    ActionDefault = std::move(action);
    ActionYes = nullptr;
    ActionNo = nullptr;
    if (DialogObject) DialogObject->SetActive(true);
}

void CloudController::SetDialog(const std::string& message, std::function<void()> yes, std::function<void()> no) {
    if (DialogText) DialogText->SetText(message);
    if (ButtonDefaltObject) ButtonDefaltObject->SetActive(false);
    if (ButtonYesObject) ButtonYesObject->SetActive(true);
    if (ButtonNoObject) ButtonNoObject->SetActive(true);
    ActionDefault = nullptr;
    ActionYes = std::move(yes);
    ActionNo = std::move(no);
    if (DialogObject) DialogObject->SetActive(true);
}

// Clearing the actions matters as much as hiding the buttons: a handler reached another way finds
// an empty function and only plays its sound. The reply's SetDialog brings the buttons back.
void CloudController::ShowConnecting() {
    if (DialogText) DialogText->SetText(GetLocalize("CONNECTING"));
    for (engine::GameObject* b : {ButtonDefaltObject, ButtonYesObject, ButtonNoObject})
        if (b) b->SetActive(false);
    ActionDefault = nullptr;
    ActionYes = nullptr;
    ActionNo = nullptr;
    if (DialogObject) DialogObject->SetActive(true);
}

void CloudController::ButtonDefalt() {
    Touch();
    // Taken first: the action may open the next dialog and store its own.
    if (auto action = std::move(ActionDefault)) action();
}

// Does not close the dialog itself. For a transfer question the action is Upload or Download,
// which reuses the open dialog for its next message.
void CloudController::ButtonYes() {
    Touch();
    if (auto action = std::move(ActionYes)) action();
}

void CloudController::ButtonNo() {
    Cancel();
    if (auto action = std::move(ActionNo)) action();
}

void CloudController::ButtonUpload() {
    Touch();
    engine::ObjectRef<CloudController> self(this);
    SetDialog(
        GetLocalize("CHECKUPLOAD"),
        [self] {
            if (CloudController* c = self.Get()) c->Upload();
        },
        [self] {
            if (CloudController* c = self.Get()) c->HideDialog();
        });
}

void CloudController::Upload() {
    engine::ObjectRef<CloudController> self(this);
    auto hide = [self] {
        if (CloudController* c = self.Get()) c->HideDialog();
    };
    const std::string& pass = FieldText(PassField);
    const size_t length = CodePoints(pass);
    // Both bounds are inclusive: "123" counts 3 and is refused, "1234" and "123456" pass, and
    // seven characters are refused.
    if (pass.empty() || length < static_cast<size_t>(PASS_MIN) || length > static_cast<size_t>(PASS_MAX)) {
        SetDialog(GetLocalize("ERRORPASSCORD"), hide);
        return;
    }
    if (!record) {
        // The save has already left this device; an empty one must never replace it on the service.
        SetDialog(GetLocalize("NODATA"), hide);
        return;
    }
    if (!NetworkController) return;
    ShowConnecting();
    NetworkController->DataUpload(
        UniqueID(), pass, engine::ToJson(*record),
        [self, hide](int64_t code, std::shared_ptr<ResponseDataUpload> response) {
            CloudController* c = self.Get();
            if (!c) return;
            if (code >= NetworkController::FAILURE || !response) {
                c->SetDialog(c->GetLocalize("ERRORCONNECT", CodeText(code)), hide);
            } else if (response->StatusCode() == "0") {
                // Releases this panel's share before the callback runs. From here on a second
                // upload stops at NODATA and a report goes out without save data, until a download
                // sets record again.
                c->record.reset();
                if (c->actionUpLoaded) c->actionUpLoaded();
                c->SetDialog(c->GetLocalize("UPLOADED"), hide);
            } else if (response->StatusCode() == "300") {
                c->SetDialog(c->GetLocalize("WAITTIME", std::to_string(response->Result().Interval())), hide);
            } else {
                c->SetDialog(c->GetLocalize("FAILEDUPLOAD", response->StatusCode()), hide);
            }
        });
}

void CloudController::ButtonDownload() {
    Touch();
    engine::ObjectRef<CloudController> self(this);
    SetDialog(
        GetLocalize("CHECKDOWNLOAD"),
        [self] {
            if (CloudController* c = self.Get()) c->Download();
        },
        [self] {
            if (CloudController* c = self.Get()) c->HideDialog();
        });
}

// Parses into a fresh record and publishes it only on success, so a failed read leaves record
// untouched and the callback uncalled. On success record and the callback share one object,
// already marked IsLoaded.
bool CloudController::TakeRecord(const std::string& data) {
    auto downloaded = std::make_shared<GameRecord>();
    if (auto error = engine::FromJson(data, *downloaded)) {
        Debug::LogWarning("The save from the service could not be read: " + error->message);
        return false;
    }
    downloaded->IsLoaded = true;
    record = downloaded;
    if (actionDownLoaded) actionDownLoaded(downloaded);
    return true;
}

// Unlike Upload, this refuses only an empty pass code locally. A code of the wrong length goes to
// the service, whose "200" reply becomes the ID or pass code message.
void CloudController::Download() {
    engine::ObjectRef<CloudController> self(this);
    auto hide = [self] {
        if (CloudController* c = self.Get()) c->HideDialog();
    };
    const std::string& pass = FieldText(PassField);
    if (pass.empty()) {
        SetDialog(GetLocalize("ERRORPASSCORD"), hide);
        return;
    }
    if (!NetworkController) return;
    ShowConnecting();
    // Sends the ID in the input field, not UniqueID(), because the save may be stored under
    // another device's ID.
    NetworkController->DataDownload(
        FieldText(IDField), pass, [self, hide](int64_t code, std::shared_ptr<ResponseDataDownload> response) {
            CloudController* c = self.Get();
            if (!c) return;
            if (code >= NetworkController::FAILURE || !response) {
                c->SetDialog(c->GetLocalize("ERRORCONNECT", CodeText(code)), hide);
            } else if (response->StatusCode() == "0") {
                const std::string& id = response->Result().ID();
                Debug::Log("Downloaded the save of " + id);
                // Read before anything changes: an unreadable save must leave this device as it was.
                if (!c->TakeRecord(response->Result().Data())) {
                    c->SetDialog(c->GetLocalize("ERRORDATA"), hide);
                    return;
                }
                // Taking over the downloaded ID makes later uploads and reports from this device
                // go out under it. An empty ID keeps the stored one.
                if (!id.empty()) {
                    engine::Prefs::SetString(NetworkController::UNIQUE_ID_KEY, id);
                    c->SetTextID(id);
                }
                c->SetDialog(c->GetLocalize("DATADOWNLOAD"), hide);
            } else if (response->StatusCode() == "200") {
                c->SetDialog(c->GetLocalize("ERRORIDPASS"), hide);
            } else if (response->StatusCode() == "300") {
                // Too many wrong pass codes: the service says how long to wait, which helps more than a number.
                c->SetDialog(c->GetLocalize("WAITTIME", std::to_string(response->Result().Interval())), hide);
            } else {
                c->SetDialog(c->GetLocalize("FAILEDDOWNLOAD", response->StatusCode()), hide);
            }
        });
}

// Sends at once without a question, and record stays in place whatever the reply.
void CloudController::ButtonReportUpload() {
    Touch();
    engine::ObjectRef<CloudController> self(this);
    auto hide = [self] {
        if (CloudController* c = self.Get()) c->HideDialog();
    };
    const std::string& memo = FieldText(MemoField);
    if (memo.empty()) {
        SetDialog(GetLocalize("ERRORREPORT"), hide);
        return;
    }
    if (!NetworkController) return;
    ShowConnecting();
    // After an upload the device holds no save; the report still carries the message.
    NetworkController->ReportUpload(
        UniqueID(), memo, record ? engine::ToJson(*record) : std::string(),
        [self, hide](int64_t code, std::shared_ptr<ResponseReportUpload> response) {
            CloudController* c = self.Get();
            if (!c) return;
            if (code >= NetworkController::FAILURE || !response) {
                c->SetDialog(c->GetLocalize("ERRORCONNECT", CodeText(code)), hide);
            } else if (response->StatusCode() == "0") {
                c->SetDialog(c->GetLocalize("REPORTUPLOAD", std::to_string(response->Result().ReportNo())), hide);
            } else if (response->StatusCode() == "300") {
                c->SetDialog(c->GetLocalize("WAITTIME", std::to_string(response->Result().Interval())), hide);
            } else {
                c->SetDialog(c->GetLocalize("FAILEDUPLOAD"), hide);
            }
        });
}

// Loads a reported save by its number. Success replaces the record and the stored ID in the same
// way as Download, straight from the button without a question.
void CloudController::ButtonReportDownload() {
    Touch();
    engine::ObjectRef<CloudController> self(this);
    auto hide = [self] {
        if (CloudController* c = self.Get()) c->HideDialog();
    };
    const std::string& text = FieldText(ReportNo);
    int32_t no = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), no);
    // The whole text must be one number: "12a" stops at the letter and is refused, as is
    // "3000000000", which exceeds the 32-bit maximum of 2147483647. "-5" parses and is then turned
    // away by the sign test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || no < 0) {
        SetDialog(GetLocalize("ERRORREPORTNO"), hide);
        return;
    }
    if (!NetworkController) return;
    ShowConnecting();
    NetworkController->ReportDownload(no, [self, hide](int64_t code, std::shared_ptr<ResponseReportDownload> response) {
        CloudController* c = self.Get();
        if (!c) return;
        if (code >= NetworkController::FAILURE || !response) {
            c->SetDialog(c->GetLocalize("ERRORCONNECT", CodeText(code)), hide);
        } else if (response->StatusCode() == "0") {
            if (!c->TakeRecord(response->Result().Data())) {
                c->SetDialog(c->GetLocalize("ERRORDATA"), hide);
                return;
            }
            const std::string& id = response->Result().ID();
            if (!id.empty()) {
                engine::Prefs::SetString(NetworkController::UNIQUE_ID_KEY, id);
                c->SetTextID(id);
            }
            c->SetDialog(c->GetLocalize("DATADOWNLOAD"), hide);
        } else {
            // Saying nothing would leave the developer looking at a spinner that never ends.
            c->SetDialog(c->GetLocalize("FAILEDDOWNLOAD", response->StatusCode()), hide);
        }
    });
}

}  // namespace game
