// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_scanner.h"
#include "household/picture_page.h"
#include "household/windows/picture_page_window.h"
#include "household_test_support.h"
#include "platform/qt/qt_dialogs.h"
#include "printing/page_model.h"
#include "printing/printing_test_support.h"

#include <QPushButton>

using namespace kz::household;
namespace pm = kz::printing;

namespace {

// The result points into page.ops, so it is valid only while that page lives unchanged. A page
// without a picture gives nullptr, which callers must check first.
const pm::PictureOp *pictureOf(const pm::Page &page)
{
    for (const pm::PageOp &op : page.ops)
        if (const auto *picture = std::get_if<pm::PictureOp>(&op))
            return picture;
    return nullptr;
}

TEST(PicturePage, WideAndTallPicturesLieWholeAndCentred)
{
    // The expected values follow from a printable area of 624 x 864 that starts at (96, 96). The
    // scale is the smaller of 624 / width and 864 / height, and the spare room is halved. For 1000
    // x 500 the height is 312 and the top 96 + (864 - 312) / 2 = 372.
    const struct
    {
        QSize picture;
        QRect expected;
    } cases[] = {
        // 624 / 1000 is the smaller scale: the printable width decides.
        {{1000, 500}, {96, 372, 624, 312}},
        // Twice as high as wide: 864 / 1000 decides, the picture stays inside the page.
        {{500, 1000}, {192, 96, 432, 864}},
        {{624, 864}, {96, 96, 624, 864}},
        // A small scan is enlarged to the printable width: 196 x 624 / 157 = 779.
        {{157, 196}, {96, 138, 624, 779}},
    };
    for (const auto &c : cases) {
        const QRect placed = picturePageRect(c.picture);
        EXPECT_EQ(placed, c.expected) << c.picture.width() << "x" << c.picture.height();
        EXPECT_GE(placed.left(), 0);
        EXPECT_LE(placed.right(), pm::PageWidth);
        EXPECT_LE(placed.bottom(), pm::PageHeight);
    }
}

TEST(PicturePage, CaptionSwitchRedrawsOnePageWithTheNameAbovethePicture)
{
    TBild view;
    const QImage page = kz::test::markedPage(500, 1000);
    view.showPicture(page, QStringLiteral("Beleg1.jpg"));
    ASSERT_EQ(view.pages().pageCount(), 1);
    EXPECT_TRUE(view.pages().page(0).textList().isEmpty());
    // isHidden() reports the button's own state, whereas isVisible() would be false for both while
    // the window isn't shown.
    EXPECT_FALSE(view.Button11->isHidden());
    EXPECT_TRUE(view.Button14->isHidden());

    view.Button11Click();
    // Still one page: the click replaces the page instead of adding a second one.
    ASSERT_EQ(view.pages().pageCount(), 1);
    // This reference is taken after the click and not used past the next one, since each click
    // redraws the page.
    const pm::Page &shown = view.pages().page(0);
    const pm::PictureOp *picture = pictureOf(shown);
    ASSERT_NE(picture, nullptr);
    // The same rectangle as without a caption: the name goes into the margin above and takes no
    // room from the picture.
    EXPECT_EQ(picture->target, QRect(192, 96, 432, 864));
    const pm::TextOp *caption = shown.findText(QStringLiteral("Beleg1.jpg"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(caption->font.Size, 20);
    EXPECT_LT(caption->cell.bottom(), picture->target.top());
    EXPECT_NEAR(caption->cell.center().x(), pm::PageWidth / 2.0, 1.0);
    EXPECT_TRUE(view.Button11->isHidden());
    EXPECT_FALSE(view.Button14->isHidden());

    view.Button14Click();
    ASSERT_EQ(view.pages().pageCount(), 1);
    EXPECT_TRUE(view.pages().page(0).textList().isEmpty());
}

TEST(PicturePage, PdfOfTheViewHoldsThePictureAndItsName)
{
    kz::test::TempFolder folder;
    kz::ui::ScriptedDialogs dialogs;
    TBild view;
    view.showPicture(kz::test::markedPage(400, 300), QStringLiteral("Quittung.jpg"));
    view.Button11Click();
    // The name is given without an extension; the file expected below ends in ".pdf".
    dialogs.files = {folder.file("Quittung")};
    view.Button1Click();

    const QString pdf = folder.file("Quittung.pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << dialogs.messageTexts().join('|').toStdString();
    EXPECT_EQ(kz::test::pdfPageCount(pdf), 1);
    EXPECT_TRUE(kz::test::pdfText(pdf).contains(QStringLiteral("Quittung.jpg")));
    // SkipEmptyParts drops the empty piece after the last newline, which would otherwise make the
    // count 4.
    const QStringList images =
        kz::test::popplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3) << images.join('\n').toStdString(); // two heading lines and the picture
}

} // namespace
