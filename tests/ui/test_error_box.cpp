/*
 * Checks the full stop rule for error messages, the two modal boxes and the program's icon. A box
 * call does not return until the box is closed, so a box test first queues its checks with
 * whenBoxShows, then opens the box. The queued code runs in the box's event loop and clicks OK to
 * let the call return. The variable seen, set by those checks, shows that they ran.
 */
#include "tests/common/case_name.h"
#include "ui/desktop/app_icon.h"
#include "ui/window/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TextCase {
    const char* message;
    const char* shown;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "'" << c.message << "' shown as '" << c.shown << "'";
}

class ErrorBoxText : public ::testing::TestWithParam<TextCase> {};

// The last character's code decides, against 46 for the full stop: "a-" ends in 45 and stays, "a/"
// ends in 47 and gains a stop. A stop already there is not doubled, and an empty message stays
// empty.
TEST_P(ErrorBoxText, FullStopOnlyAfterACharacterAboveIt)
{
    EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxText,
    ::testing::Values(TextCase{"abc", "abc."}, TextCase{"abc.", "abc."}, TextCase{"abc!", "abc!"},
                      TextCase{"x)", "x)"}, TextCase{"", ""}, TextCase{"12", "12."},
                      TextCase{"a-", "a-"}, TextCase{"a/", "a/."}, TextCase{"a ", "a "},
                      TextCase{"Débordement flottant", "Débordement flottant."},
                      TextCase{"'x' n'est pas une valeur entière correcte",
                               "'x' n'est pas une valeur entière correcte."},
                      TextCase{"fin é", "fin é."}),
    [](const auto& test) { return caseNameOf(test.param.message); });

// Runs `inspect` on the modal box once it is up, then dismisses it with its OK button.
void whenBoxShows(const std::function<void(QMessageBox*)>& inspect)
{
    // The lambda keeps its own copy of inspect, because whenBoxShows returns before the timer
    // fires.
    QTimer::singleShot(0, [inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(box);
        box->button(QMessageBox::Ok)->click();
    });
}

TEST(ErrorBox, ErrorIconOneOkButtonProgramCaptionPlainText)
{
    // Only compared with null afterwards, as the box may be gone once the call returns.
    QMessageBox* seen = nullptr;
    whenBoxShows([&](QMessageBox* box) {
        seen = box;
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Tarvelle"));
        EXPECT_EQ(box->text(), QStringLiteral("Ne peut écrire dans /tmp/<b>x</b>.ini."));
        // The tags in the path must appear as typed; Qt's automatic format could take them for
        // bold markup.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->buttons().size(), 1);
    });
    showErrorBox(nullptr, QStringLiteral("Ne peut écrire dans /tmp/<b>x</b>.ini"));
    EXPECT_NE(seen, nullptr);
}

TEST(MessageBox, NoIconOkOnlyApplicationModalCentredOnTheScreen)
{
    QMessageBox* seen = nullptr;
    whenBoxShows([&](QMessageBox* box) {
        seen = box;
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Tarvelle"));
        EXPECT_EQ(
            box->text(),
            QStringLiteral("La valeur du taux est invalide : remplacement par valeur par défaut."));
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // The two distances are added together; 2 leaves a pixel each way for rounding in the
        // integer centres.
        const QPoint offset = box->frameGeometry().center() - box->screen()->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 2);
    });
    showMessageBox(
        QStringLiteral("La valeur du taux est invalide : remplacement par valeur par défaut."));
    EXPECT_NE(seen, nullptr);
}

TEST(ProgramIcon, RenderedAtEverySizeFromThePicture)
{
    const QIcon icon = programIcon();
    for (int size : {16, 22, 24, 32, 48, 64})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // Larger sizes are drawn from the picture too; any size asked for is given exactly.
    for (int size : {18, 20, 128, 256, 300})
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    // Equal keys mean that both calls share one icon's data instead of rendering it again.
    EXPECT_EQ(programIcon().cacheKey(), icon.cacheKey());

    // A star at twelve o'clock is yellow, the ground between the euro's bars is blue.
    const QImage big = icon.pixmap(256).toImage();
    // At 256 pixels, x 128 is the middle and y 27 about a tenth of the way down, so these points
    // hold only while the drawing keeps its layout.
    const QColor star = big.pixelColor(128, 27);
    const QColor ground = big.pixelColor(128, 128);
    EXPECT_TRUE(star.red() > 200 && star.green() > 150 && star.blue() < 80)
        << star.name().toStdString();
    EXPECT_TRUE(ground.blue() > 100 && ground.red() < 40) << ground.name().toStdString();
}

}  // namespace
