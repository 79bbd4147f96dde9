#pragma once

// REXS files on disk, in both forms: JSON (.rexsj), read and written with
// QJsonDocument, and XML (.rexs), with QXmlStreamReader and
// QXmlStreamWriter. A file is written to a temporary file in its folder that
// takes the file's name only when everything is written, so that a failure
// leaves an existing file as it was and no new one.

#include "forms/pair_file.h"
#include "pair/rexs_model.h"
#include "picture/picture_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

enum class RexsForm { Json, Xml };

// The form a path's extension names: .rexs is XML, everything else JSON.
RexsForm rexsFormFor(std::string_view path);

// The model in the text, or why there is none ("The file is not JSON:
// ...", "The file is no REXS model: ..."); in `form`, or JSON or XML as the
// first character that is not a blank tells when `form` is none.
RexsFileReading parseRexs(std::string_view text, std::optional<RexsForm> form = std::nullopt);
// The file at `path`, in the form its contents have.
RexsFileReading readRexsFile(const std::string& path);

// The model as text: JSON indented, or XML.
std::string rexsText(const RexsModel& model, RexsForm form);

// Writes the model to `path` in the form its extension names, through
// `filter` when one is given (a test's full disk). Returns why it was not
// written (the folder does not exist or takes no new file, the disk is
// full ...), none when it was.
std::optional<std::string> writeRexsFile(const std::string& path, const RexsModel& model,
                                         const OutputFilter& filter = {});

// Now in the form the REXS schema requires of a model's date,
// YYYY-MM-DDThh:mm:ss+hh:mm, in UTC: the schema allows no Z and no
// negative offset.
std::string rexsDateNow();

// The program's files: read and written on disk by the functions above.
class RexsFileStore : public RexsStore {
public:
    RexsFileReading read(const std::string& path) override { return readRexsFile(path); }
    std::optional<std::string> write(const std::string& path, const RexsModel& model) override
    {
        return writeRexsFile(path, model);
    }
    std::string now() override { return rexsDateNow(); }
};

}  // namespace trovana
