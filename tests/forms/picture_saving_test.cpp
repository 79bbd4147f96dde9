// What the save dialog is given, the quality field and the messages of a save.

#include "forms/picture_saving.h"

#include <gtest/gtest.h>

using namespace trovana;

namespace {

TEST(SaveDialog, FollowsTheFormat)
{
    const std::vector<std::string> filters{"Obrázky BMP (*.BMP)", "Obrázky JPEG (*.JPG)", "Všechny soubory (*.*)"};
    const SaveDialogSettings jpeg = saveDialogSettings(PictureFormat::Jpeg, "/home/u/pictures");
    EXPECT_EQ(jpeg.title, "Uložit obrázek do souboru...");
    EXPECT_EQ(jpeg.fileName, "obrazek");
    EXPECT_EQ(jpeg.filters, filters);
    // The filter index counts from 1, so JPEG, second in the list, has index 2. Looking it up in
    // the vector therefore needs the "- 1" of the next line.
    EXPECT_EQ(jpeg.filterIndex, 2);
    EXPECT_EQ(jpeg.filters[jpeg.filterIndex - 1], "Obrázky JPEG (*.JPG)");
    EXPECT_EQ(jpeg.defaultSuffix, "JPG");
    EXPECT_EQ(jpeg.folder, "/home/u/pictures");

    const SaveDialogSettings bmp = saveDialogSettings(PictureFormat::Bmp16, "/tmp");
    EXPECT_EQ(bmp.filters, filters);
    EXPECT_EQ(bmp.filterIndex, 1);
    EXPECT_EQ(bmp.filters[bmp.filterIndex - 1], "Obrázky BMP (*.BMP)");
    EXPECT_EQ(bmp.defaultSuffix, "BMP");
    EXPECT_EQ(bmp.folder, "/tmp");
}

TEST(SaveDialog, OpensFirstInTheProgramsFolderWhenItIsWritable)
{
    // The writable flag decides between the two folders: with the same paths, true gives the first
    // argument and false the third.
    EXPECT_EQ(firstSaveFolder("/opt/trovana", true, "/home/u"), "/opt/trovana");
    EXPECT_EQ(firstSaveFolder("/opt/trovana", false, "/home/u"), "/home/u");
    EXPECT_EQ(firstSaveFolder("", true, "/home/u"), "/home/u");
    EXPECT_EQ(folderOf("/home/u/pictures/obrazek.JPG"), "/home/u/pictures");
    EXPECT_EQ(folderOf("obrazek.JPG"), "");
}

TEST(JpegQuality, IsAWholeNumberHeldToItsRange)
{
    struct Case {
        const char* text;
        std::optional<int> quality;
    };
    // A whole number outside 1 to 100 is moved to the nearer limit, even one too long for an int:
    // twenty nines give 100. Blanks around the number and a plus sign are accepted. Text that is
    // not wholly a whole number, such as "7.5" or "12x", gives no value instead of a limit, so a
    // caller can tell the two apart.
    const Case cases[] = {
        {"100", 100}, {"1", 1},     {"57", 57},    {" 75 ", 75},  {"+20", 20},
        {"0", 1},     {"-5", 1},    {"101", 100},  {"99999999999999999999", 100},
        {"", std::nullopt}, {"  ", std::nullopt}, {"7.5", std::nullopt}, {"abc", std::nullopt},
        {"12x", std::nullopt}, {"-", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readJpegQuality(c.text), c.quality) << "\"" << c.text << "\"";
}

TEST(SaveMessages, NameTheFormatOrTheFileAndTheReason)
{
    EXPECT_EQ(savedMessage(PictureFormat::Jpeg), "Picture JPEG is successfully saved!");
    EXPECT_EQ(savedMessage(PictureFormat::Bmp16), "Picture BMP is successfully saved!");
    const std::string failed = saveFailedMessage("/tmp/gone/obrazek.JPG", "The folder /tmp/gone does not exist.");
    // The wording around the path and the reason is left open; both must appear in full. The
    // reason repeats "/tmp/gone", so searching for the folder alone would not show that the file
    // was named.
    EXPECT_NE(failed.find("/tmp/gone/obrazek.JPG"), std::string::npos);
    EXPECT_NE(failed.find("The folder /tmp/gone does not exist."), std::string::npos);
}

}  // namespace
