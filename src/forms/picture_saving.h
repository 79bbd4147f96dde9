#pragma once

// Saving the picture to a file: the two formats, what the save dialog is
// given, the quality of a JPEG picture and the messages of a save.

#include <optional>
#include <string>
#include <vector>

namespace trovana {

// The formats a picture is saved in.
enum class PictureFormat {
    Jpeg,   // progressive, of a chosen quality
    Bmp16,  // 4 bits per pixel, the 16 standard colours
};

// What the save dialog is opened with.
struct SaveDialogSettings {
    std::string title;
    std::string fileName;
    // The filters as the dialog lists them, e.g. "Obrázky BMP (*.BMP)".
    std::vector<std::string> filters;
    // 1 for the first filter.
    int filterIndex = 1;
    // Added to a name typed without one, without the dot: "JPG" or "BMP".
    std::string defaultSuffix;
    std::string folder;
};

// The dialog for saving in `format`, opening in `folder` on the file name
// "obrazek"; it confirms before overwriting a file and accepts only a
// folder that exists.
SaveDialogSettings saveDialogSettings(PictureFormat format, const std::string& folder);

// Where the save dialog first opens: the folder of the program file, or the
// user's home folder when the program's folder is not writable.
std::string firstSaveFolder(const std::string& programFolder, bool programFolderWritable,
                            const std::string& homeFolder);

// The folder of a chosen file, where the dialog opens next time.
std::string folderOf(const std::string& path);

// The quality of a JPEG picture: 1 (smallest file) to 100 (best).
inline constexpr int kMinJpegQuality = 1;
inline constexpr int kMaxJpegQuality = 100;

// The text of the field "Quality of JPG picture" as a quality: a whole
// number, held to 1..100. None for a text that is no whole number.
std::optional<int> readJpegQuality(const std::string& text);

// "Picture JPEG is successfully saved!" or "Picture BMP is successfully saved!".
std::string savedMessage(PictureFormat format);

// The error of a save that failed: the file and the reason.
std::string saveFailedMessage(const std::string& path, const std::string& reason);

// The error of a quality field that holds no whole number.
std::string unreadableQualityMessage();

}  // namespace trovana
