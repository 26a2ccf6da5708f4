/*
 * Completes each outgoing record at construction, taking the access key as it stands at that
 * moment and the device and build values from the platform. Nothing is looked up again when the
 * record is serialized.
 */
#include "game/cloud/NetworkRecords.h"

#include "engine/io/Platform.h"
#include "game/cloud/NetworkController.h"

namespace game {

RequestUniqueID::RequestUniqueID(std::string uniqueId)
    : id(std::move(uniqueId)),
      app(engine::Platform::ProductName()),
      duid(engine::Platform::DeviceUniqueIdentifier()),
      os(engine::Platform::OperatingSystem()),
      device(engine::Platform::DeviceModel()) {}

RequestAppInfo RequestAppInfo::Current() {
    RequestAppInfo info;
    info.app = engine::Platform::ProductName();
    info.version = engine::Platform::Version();
    return info;
}

// The ID string converts into a full RequestUniqueID here, which is where the platform is queried.
RequestStartUp::RequestStartUp(const std::string& uniqueId) : key(NetworkController::KEY), requestID(uniqueId) {}

// In the initializers, memo and data inside the parentheses mean the parameters, not the members
// of the same name, so each text is moved in rather than copied.
RequestReportUpload::RequestReportUpload(const std::string& uniqueId, std::string memo, std::string data)
    : key(NetworkController::KEY),
      requestID(uniqueId),
      requestApp(RequestAppInfo::Current()),
      memo(std::move(memo)),
      data(std::move(data)) {}

RequestReportDownload::RequestReportDownload(int32_t reportNo) : key(NetworkController::KEY), no(reportNo) {}

RequestDataUpload::RequestDataUpload(const std::string& uniqueId, std::string pass, std::string data)
    : key(NetworkController::KEY),
      requestID(uniqueId),
      requestApp(RequestAppInfo::Current()),
      pass(std::move(pass)),
      data(std::move(data)) {}

RequestDataDownload::RequestDataDownload(const std::string& uniqueId, std::string pass)
    : key(NetworkController::KEY),
      requestID(uniqueId),
      requestApp(RequestAppInfo::Current()),
      pass(std::move(pass)) {}

}  // namespace game
