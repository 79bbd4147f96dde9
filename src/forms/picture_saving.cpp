/*
 * Supplies the texts, folders and checked quality value that saving a picture needs; no function
 * here opens a dialog or writes a file. The functions share no state, so a caller has to carry the
 * result of folderOf into the next saveDialogSettings itself.
 */
#include "forms/picture_saving.h"

#include <charconv>
#include <filesystem>

namespace trovana {

SaveDialogSettings saveDialogSettings(PictureFormat format, const std::string& folder)
{
    SaveDialogSettings s;
    s.title = "Uložit obrázek do souboru...";
    s.fileName = "obrazek";
    s.filters = {"Obrázky BMP (*.BMP)", "Obrázky JPEG (*.JPG)", "Všechny soubory (*.*)"};
    const bool jpeg = format == PictureFormat::Jpeg;
    // Counted from 1 in the order of the list above, so the two must change together.
    s.filterIndex = jpeg ? 2 : 1;
    s.defaultSuffix = jpeg ? "JPG" : "BMP";
    s.folder = folder;
    return s;
}

// An empty program folder also gives the home folder, even when it is reported writable.
std::string firstSaveFolder(const std::string& programFolder, bool programFolderWritable,
                            const std::string& homeFolder)
{
    return programFolderWritable && !programFolder.empty() ? programFolder : homeFolder;
}

// A bare file name has no parent path, so the result is then empty.
std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

std::optional<int> readJpegQuality(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (*begin == '+')
        ++begin;
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Anything left after the digits refuses the text: "85%" gives none. An overflowing number
    // passes this test, since stop still ends up behind its digits.
    if (error == std::errc::invalid_argument || stop != end)
        return std::nullopt;
    // On overflow value stays 0, so the sign picks the bound: a row of twenty nines gives 100.
    if (error == std::errc::result_out_of_range)
        return *begin == '-' ? kMinJpegQuality : kMaxJpegQuality;
    if (value < kMinJpegQuality)
        return kMinJpegQuality;
    if (value > kMaxJpegQuality)
        return kMaxJpegQuality;
    return static_cast<int>(value);
}

std::string savedMessage(PictureFormat format)
{
    return format == PictureFormat::Jpeg ? "Picture JPEG is successfully saved!" : "Picture BMP is successfully saved!";
}

std::string saveFailedMessage(const std::string& path, const std::string& reason)
{
    return "The picture could not be saved to the file\r" + path + "\r" + reason;
}

std::string unreadableQualityMessage()
{
    return "Quality of JPG picture must be a whole number from 1 to 100.";
}

}  // namespace trovana
