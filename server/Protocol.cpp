/*
 * Turns raw request bodies into typed records and builds the JSON answers. A body passes through
 * DepthWithin, then the JSON parser, then a lambda that pulls named members out through a Reader;
 * the first failure stops the chain and its message ends up in Parsed::error. Answers go the other
 * way: a Response function fills the inner record, Answer wraps it with the status and Dump writes
 * the text. No state is kept between calls, so PeekKey and the reader that runs after it each
 * parse the same body for themselves.
 */
#include "server/Protocol.h"

#include <nlohmann/json.hpp>

namespace server {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// Deeper documents are refused before parsing: no record nests more than two levels.
constexpr int MAX_DEPTH = 8;

// With a limit of 8, eight opening brackets in a row pass and the ninth returns false. This is no
// syntax check: a lone closing bracket or an unfinished string can pass here, and the parser
// refuses it afterwards.
bool DepthWithin(std::string_view body, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : body) {
        if (inString) {
            // The character after a backslash is skipped whatever it is. In "a\"[" the inner quote
            // therefore does not end the string, and the bracket behind it is not counted as
            // nesting.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Pulls members out of one parsed document. Each method returns false on failure, so calls chain
// with && and stop at the first bad member, leaving its message in error. Use a fresh Reader for
// each document, because error is not cleared.
struct Reader {
    std::string error;

    bool String(const Json& obj, const char* name, std::string& out) {
        auto it = obj.find(name);
        if (it == obj.end()) return Fail(std::string("missing ") + name);
        if (!it->is_string()) return Fail(std::string(name) + " is not a string");
        out = it->get<std::string>();
        if (out.find('\0') != std::string::npos) return Fail(std::string(name) + " holds a NUL character");
        return true;
    }
    bool Object(const Json& obj, const char* name, const Json*& out) {
        auto it = obj.find(name);
        if (it == obj.end()) return Fail(std::string("missing ") + name);
        if (!it->is_object()) return Fail(std::string(name) + " is not an object");
        // Points into obj rather than copying, so the result is usable only while the document
        // lives.
        out = &*it;
        return true;
    }
    bool UniqueID(const Json& obj, RequestUniqueID& out) {
        const Json* o = nullptr;
        return Object(obj, "requestID", o) && String(*o, "id", out.id) && String(*o, "app", out.app) &&
               String(*o, "duid", out.duid) && String(*o, "os", out.os) && String(*o, "device", out.device);
    }
    bool AppInfo(const Json& obj, RequestAppInfo& out) {
        const Json* o = nullptr;
        return Object(obj, "requestApp", o) && String(*o, "app", out.app) && String(*o, "version", out.version);
    }
    // Keeps the first message and always returns false, so a check can report and leave in one
    // return statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
};

// Parses the body as one JSON object; strict UTF-8 is the parser's own rule.
bool ParseObject(std::string_view body, Json& out, std::string& error) {
    if (!DepthWithin(body, MAX_DEPTH)) {
        error = "nested too deeply";
        return false;
    }
    // With exceptions off, a syntax error or an empty body comes back as a discarded value, which
    // must be tested before the document is used.
    out = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        error = "not JSON";
        return false;
    }
    // Valid JSON such as 5 or [] gets this far; refusing it here gives a clearer message than a
    // missing member would.
    if (!out.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

// Shared frame of the typed readers. The record is filled as a local and moved into value after
// fill has succeeded, so a caller sees a complete record or none, with error saying why.
template <typename T, typename Fill>
Parsed<T> Parse(std::string_view body, Fill fill) {
    Parsed<T> result;
    Json doc;
    if (!ParseObject(body, doc, result.error)) return result;
    T record;
    Reader r;
    if (!fill(r, doc, record)) {
        result.error = r.error;
        return result;
    }
    result.value = std::move(record);
    return result;
}

std::string Dump(const Ordered& doc) {
    // Stored text was checked as UTF-8 on the way in; replace rather than throw if that ever fails.
    return doc.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

// Wraps a record in the common envelope: status "0" with id "ab" is sent as
// {"statusCode":"0","result":{"id":"ab"}}. The ordered type keeps members in the order they are
// assigned, so moving an assignment changes the output.
Ordered Answer(const std::string& status, Ordered body) {
    Ordered doc;
    doc["statusCode"] = status;
    doc["result"] = std::move(body);
    return doc;
}

}  // namespace

// The match is exact, so "startup.php" finds nothing. A new endpoint must be added to this list as
// well as to EndpointName, or its name will not be recognised.
std::optional<Endpoint> EndpointFromName(std::string_view name) {
    for (Endpoint e : {Endpoint::StartUp, Endpoint::ReportUpload, Endpoint::ReportDownload, Endpoint::DataUpload,
                       Endpoint::DataDownload})
        if (name == EndpointName(e)) return e;
    return std::nullopt;
}

const char* EndpointName(Endpoint e) {
    switch (e) {
        case Endpoint::StartUp: return "StartUp.php";
        case Endpoint::ReportUpload: return "ReportUpload.php";
        case Endpoint::ReportDownload: return "ReportDownload.php";
        case Endpoint::DataUpload: return "DataUpload.php";
        case Endpoint::DataDownload: return "DataDownload.php";
    }
    return "";
}

Parsed<RequestStartUp> ParseStartUp(std::string_view body) {
    return Parse<RequestStartUp>(body, [](Reader& r, const Json& d, RequestStartUp& out) {
        return r.String(d, "key", out.key) && r.UniqueID(d, out.requestID);
    });
}

// Presence and type are checked here; an empty memo or oversized data passes and is judged by
// Service::ReportUpload, which answers it with a different status than a malformed body.
Parsed<RequestReportUpload> ParseReportUpload(std::string_view body) {
    return Parse<RequestReportUpload>(body, [](Reader& r, const Json& d, RequestReportUpload& out) {
        return r.String(d, "key", out.key) && r.UniqueID(d, out.requestID) && r.AppInfo(d, out.requestApp) &&
               r.String(d, "memo", out.memo) && r.String(d, "data", out.data);
    });
}

Parsed<RequestReportDownload> ParseReportDownload(std::string_view body) {
    return Parse<RequestReportDownload>(body, [](Reader& r, const Json& d, RequestReportDownload& out) {
        if (!r.String(d, "key", out.key)) return false;
        auto it = d.find("no");
        if (it == d.end()) return r.Fail("missing no");
        if (!it->is_number_integer()) return r.Fail("no is not an integer");
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind is range-checked in its own type before narrowing: 2147483648 is refused, -1 is
        // accepted. A number written as 5.0 is a float and has already failed above.
        if (it->is_number_unsigned()) {
            auto v = it->get<uint64_t>();
            if (v > INT32_MAX) return r.Fail("no out of range");
            out.no = static_cast<int32_t>(v);
        } else {
            auto v = it->get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return r.Fail("no out of range");
            out.no = static_cast<int32_t>(v);
        }
        return true;
    });
}

Parsed<RequestDataUpload> ParseDataUpload(std::string_view body) {
    return Parse<RequestDataUpload>(body, [](Reader& r, const Json& d, RequestDataUpload& out) {
        return r.String(d, "key", out.key) && r.UniqueID(d, out.requestID) && r.AppInfo(d, out.requestApp) &&
               r.String(d, "pass", out.pass) && r.String(d, "data", out.data);
    });
}

Parsed<RequestDataDownload> ParseDataDownload(std::string_view body) {
    return Parse<RequestDataDownload>(body, [](Reader& r, const Json& d, RequestDataDownload& out) {
        return r.String(d, "key", out.key) && r.UniqueID(d, out.requestID) && r.AppInfo(d, out.requestApp) &&
               r.String(d, "pass", out.pass);
    });
}

// Gives nothing when the body is not a JSON object, or when the key is absent or not a string; the
// caller cannot tell these cases apart.
std::optional<std::string> PeekKey(std::string_view body) {
    Json doc;
    std::string error;
    if (!ParseObject(body, doc, error)) return std::nullopt;
    auto it = doc.find("key");
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string ResponseStartUp(const std::string& status, const std::string& id) {
    Ordered body;
    body["id"] = id;
    return Dump(Answer(status, std::move(body)));
}

std::string ResponseReportUpload(const std::string& status, const std::string& id, int64_t reportNo, int32_t interval) {
    Ordered body;
    body["id"] = id;
    body["reportno"] = reportNo;
    body["interval"] = interval;
    return Dump(Answer(status, std::move(body)));
}

std::string ResponseReportDownload(const std::string& status, const std::string& id, const std::string& data) {
    Ordered body;
    body["id"] = id;
    body["data"] = data;
    return Dump(Answer(status, std::move(body)));
}

std::string ResponseDataUpload(const std::string& status, const std::string& id, int32_t interval) {
    Ordered body;
    body["id"] = id;
    body["interval"] = interval;
    return Dump(Answer(status, std::move(body)));
}

std::string ResponseDataDownload(const std::string& status, const std::string& id, const std::string& data,
                                 std::optional<int32_t> interval) {
    Ordered body;
    body["id"] = id;
    body["data"] = data;
    if (interval) body["interval"] = *interval;
    return Dump(Answer(status, std::move(body)));
}

// Start-up and report-download records have no interval member, so the wait is dropped for them.
std::string ResponseRefusal(Endpoint e, const std::string& status, int32_t interval) {
    switch (e) {
        case Endpoint::StartUp: return ResponseStartUp(status, "");
        case Endpoint::ReportUpload: return ResponseReportUpload(status, "", -1, interval);
        case Endpoint::ReportDownload: return ResponseReportDownload(status, "", "");
        case Endpoint::DataUpload: return ResponseDataUpload(status, "", interval);
        case Endpoint::DataDownload:
            // An interval of 0 leaves the member out, while 30 adds "interval":30.
            return ResponseDataDownload(status, "", "", interval > 0 ? std::optional<int32_t>(interval) : std::nullopt);
    }
    return "";
}

// Takes each character's length from the high bits of its first byte: 0xC3 shifted right by 5 is
// 6, so the bytes C3 A9 count as one character. Empty text gives 0.
int64_t CodePointCount(std::string_view text) {
    int64_t count = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A length of 0 means the byte cannot start a character. The size test must come before
        // the loop below, which would otherwise read past the end of a character cut short.
        if (len == 0 || i + len > text.size()) return -1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
        ++count;
    }
    return count;
}

}  // namespace server
