#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/LocalizeParams.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class GameRecord;
class NetworkController;

/// The cloud panel: moves the save to another device by the device's ID and a pass code, and sends
/// (and, in development builds, fetches) error reports. Every outcome ends in its dialog.
class CloudController : public engine::Component {
  public:
    /// Every text the panel shows from its list, in the order the list is built.
    static const std::vector<std::string>& TextKeys();

    std::shared_ptr<GameRecord> record;
    std::function<void()> actionUpLoaded;
    std::function<void(std::shared_ptr<GameRecord>)> actionDownLoaded;
    int localizeNo = 0;
    game::NetworkController* NetworkController = nullptr;
    std::vector<LocalizeStatus> LocalizeList;

    engine::GameObject* ContainerPanel = nullptr;
    engine::GameObject* MainMenu = nullptr;
    engine::GameObject* SubMenu = nullptr;
    engine::Text* IDText = nullptr;
    engine::InputField* IDField = nullptr;
    engine::InputField* MemoField = nullptr;
    engine::InputField* ReportNo = nullptr;
    engine::GameObject* ReportDownloadButton = nullptr;
    engine::InputField* PassField = nullptr;
    engine::GameObject* DialogObject = nullptr;
    engine::Text* DialogText = nullptr;
    engine::GameObject* ButtonDefaltObject = nullptr;
    engine::GameObject* ButtonYesObject = nullptr;
    engine::GameObject* ButtonNoObject = nullptr;
    std::function<void()> ActionDefault;
    std::function<void()> ActionYes;
    std::function<void()> ActionNo;

    /// Opens the panel for a record; registers the device first when it has no ID yet.
    void StartCloud(int localizeNo, std::shared_ptr<GameRecord> record, std::function<void()> actionUpLoaded,
                    std::function<void(std::shared_ptr<GameRecord>)> actionDownLoaded);

    void ButtonCloud();
    void ButtonSubClose();
    void ButtonMainClose();
    void ButtonUpload();
    void ButtonDownload();
    void ButtonReportUpload();
    void ButtonReportDownload();
    void ButtonDefalt();
    void ButtonYes();
    void ButtonNo();

    /// A message with one button that runs `action`.
    void SetDialog(const std::string& message, std::function<void()> action);
    /// A question with Yes and No.
    void SetDialog(const std::string& message, std::function<void()> yes, std::function<void()> no);
    /// Shows the ID in the label and the input.
    void SetTextID(const std::string& id);
    /// The panel's text `id` in its language with `{0}` and `{1}` filled; empty when it has none.
    std::string GetLocalize(const std::string& id, std::optional<std::string> r1 = std::nullopt,
                            std::optional<std::string> r2 = std::nullopt) const;

    /// The device's ID from the service; empty before registration.
    static std::string UniqueID();
    /// Whether the dialog is on screen.
    bool IsDialogOpen() const;
    /// The shortest and longest pass code an upload accepts.
    static constexpr int PASS_MIN = 4;
    static constexpr int PASS_MAX = 6;

  private:
    void HideDialog();
    /// Shown while a request is out: no button, so nothing else is asked meanwhile; the request's
    /// time-out guarantees an answer replaces it.
    void ShowConnecting();
    void Upload();
    void Download();
    /// Makes a record read from the service this device's save; false (and a message) when unreadable.
    bool TakeRecord(const std::string& data);
    static std::string CodeText(int64_t code);
};

}  // namespace game
