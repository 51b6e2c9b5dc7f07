// Saving the chart from the window: Qt's own file dialog in Russian, the
// picture as the chart shows it and as the command line draws it, and a
// failure as one line in the error box that leaves a file as it was.

#include "app_test_support.h"

#include "app/chart_file.h"
#include "chart/response/point_values.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace app_test;

namespace {

// Answers the next file dialog: notes it, then lets `answer` choose in it.
// Asked whether to replace a file, it says yes; an error box after it, it
// notes and closes.
class FileDialogWatcher : public QObject {
public:
    explicit FileDialogWatcher(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, &FileDialogWatcher::poll);
        timer_.start(10);
    }

    bool seen = false;
    QString title;
    QStringList filters;
    QString directory;
    bool native = true;
    std::optional<QString> error;    // as a reader sees it
    std::optional<QString> question; // whether to replace a file

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The question whether to replace a file is modal to the dialog
        // alone, which stays the application's modal widget.
        QMessageBox* box = qobject_cast<QMessageBox*>(modal);
        if (!box && modal)
            box = modal->findChild<QMessageBox*>();
        if (box && seen && box->isVisible()) {
            if (box->icon() == QMessageBox::Critical) {
                error = QString(box->text()).remove(QChar(0x200B));
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            } else if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                question = box->text();
                yes->click();
            }
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (seen || !dialog || !dialog->isVisible())
            return;
        seen = true;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        answer_(*dialog);
    }

    std::function<void(QFileDialog&)> answer_;
    QTimer timer_;
};

// The answer that saves into `path` with the filter at `filter`.
std::function<void(QFileDialog&)> saveInto(const QString& path, int filter = 0)
{
    return [path, filter](QFileDialog& dialog) {
        // Chosen with the keyboard, as a user does.
        auto* kinds = dialog.findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; i < filter; ++i)
            QTest::keyClick(kinds, Qt::Key_Down);
        // The dialog reads its folder in the background and, once it has,
        // may clear a name chosen before: chosen until it stays.
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        const bool named = QTest::qWaitFor([&] {
            name->setText(path);
            QTest::qWait(50);
            // A name without a suffix gets the filter's.
            return dialog.selectedFiles().value(0).startsWith(path);
        });
        if (!named) {
            dialog.reject();
            QFAIL("the dialog did not keep the name");
        }
        // Queued: a question it asks comes while the watcher is not
        // answering this one.
        QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    };
}

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Writes of more than `bytes` into any file fail with EFBIG while it lives,
// as on a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document's title in its information dictionary, which Qt writes as
// UTF-16 with a byte order mark, its bytes escaped where they need it.
QString pdfTitle(const QByteArray& pdf)
{
    const qsizetype start = pdf.indexOf("/Title (");
    if (start < 0)
        return {};
    QByteArray bytes;
    for (qsizetype i = start + 8; i < pdf.size() && pdf[i] != ')'; ++i)
        bytes += pdf[i] == '\\' ? pdf[++i] : pdf[i];
    if (!bytes.startsWith("\xfe\xff"))
        return QString::fromLatin1(bytes);
    QString title;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        title += QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1])));
    return title;
}

const char* const tripleLag = "{Down}3{Down}3{Down}{Down}{Down}{Down}{Down}1";
const QStringList tripleLagOptions{"--separator", ",", "--a1", "3", "--a2", "3", "--b3", "1"};

} // namespace

class ChartSavingTest : public WindowTest {
    Q_OBJECT

private slots:
    void init()
    {
        WindowTest::init();
        dir_.emplace();
        QVERIFY(dir_->isValid());
        form->setDecimalSeparator(',');
    }

    void formatFollowsTheNameOrTheFilter_data();
    void formatFollowsTheNameOrTheFilter();
    void nameCompletedBeforeTheDialogAsksToReplace();
    void dialogIsQtsOwnInRussianAndRemembersItsFolder();
    void savedPngIsTheCommandLinesPicture();
    void savedPictureIsTheChartAsShown();
    void vectorPicturesHaveTheChartsSize();
    void failureIsOneLineAndCreatesNothing();
    void failedSaveLeavesTheFileThatWasThere();

private:
    // Ctrl+S and the dialog's answer; true when the dialog showed.
    // With the error box's text, if one showed.
    bool saveWith(const std::function<void(QFileDialog&)>& answer, std::optional<QString>* error = nullptr,
                  std::optional<QString>* question = nullptr)
    {
        FileDialogWatcher watcher(answer);
        // A window manager gives the window back its focus after a dialog.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            return false;
        QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        bool shown = QTest::qWaitFor([&watcher] { return watcher.seen && !QApplication::activeModalWidget(); });
        // The error box comes a turn of the event loop after the dialog.
        QTest::qWait(50);
        shown = shown && QTest::qWaitFor([] { return !QApplication::activeModalWidget(); });
        lastDialog_ = {watcher.title, watcher.filters, watcher.directory, watcher.native};
        if (error)
            *error = watcher.error;
        if (question)
            *question = watcher.question;
        return shown;
    }
    QString path(const QString& name) const { return dir_->filePath(name); }

    struct SeenDialog {
        QString title;
        QStringList filters;
        QString directory;
        bool native = true;
    } lastDialog_;
    std::optional<QTemporaryDir> dir_;
};

void ChartSavingTest::formatFollowsTheNameOrTheFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    QTest::newRow("png by name") << "a.png" << 4 << "a.png" << "png";
    QTest::newRow("capital suffix") << "a.PDF" << 0 << "a.PDF" << "pdf";
    QTest::newRow("jpeg is jpg") << "a.jpeg" << 0 << "a.jpeg" << "jpg";
    QTest::newRow("svg by name") << "a.svg" << 1 << "a.svg" << "svg";
    QTest::newRow("bmp by name") << "a.bmp" << 0 << "a.bmp" << "bmp";
    QTest::newRow("unknown suffix: the filter's added") << "a.v2" << 3 << "a.v2.svg" << "svg";
    QTest::newRow("a number's decimals") << "otvet_dt0.1" << 0 << "otvet_dt0.1.png" << "png";
    QTest::newRow("text's suffix") << "g7.txt" << 0 << "g7.txt.png" << "png";
    QTest::newRow("no suffix: the filter's added") << "a" << 1 << "a.jpg" << "jpg";
    QTest::newRow("folder with a full stop") << "/tmp/v1.2/graph" << 4 << "/tmp/v1.2/graph.pdf" << "pdf";
}

void ChartSavingTest::formatFollowsTheNameOrTheFilter()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, path);
    QFETCH(QString, format);
    const ChartFile file = chartFileNamed(name, filter);
    QCOMPARE(file.path, path);
    QCOMPARE(QString::fromStdString(file.format), format);
}

// The dialog asks before replacing the file that is written, the name with
// its suffix added; the name as typed is left alone.
void ChartSavingTest::nameCompletedBeforeTheDialogAsksToReplace()
{
    typeKeys(*form, tripleLag);
    clickButton();
    const QByteArray before = "the picture that was there";
    for (const char* name : {"otvet_dt0.1", "otvet_dt0.1.png"}) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    std::optional<QString> question;
    QVERIFY(saveWith(saveInto(path("otvet_dt0.1")), nullptr, &question));
    QVERIFY(question);
    QVERIFY2(question->contains("otvet_dt0.1.png"), qPrintable(*question));
    QCOMPARE(QImage(path("otvet_dt0.1.png")).size(), chart().size() * form->devicePixelRatioF());
    QCOMPARE(contentOf(path("otvet_dt0.1")), before);

    // A folder that is not there: the completed name is still the one
    // written, and the error names it once.
    std::optional<QString> error;
    QVERIFY(saveWith(saveInto(path("missing/otvet_dt0.1")), &error));
    QCOMPARE(error, "Не удалось сохранить " + path("missing/otvet_dt0.1.png") + ": No such file or directory.");
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"otvet_dt0.1", "otvet_dt0.1.png"}));
}

void ChartSavingTest::dialogIsQtsOwnInRussianAndRemembersItsFolder()
{
    typeKeys(*form, tripleLag);
    clickButton();
    // A name without a suffix gets the chosen filter's.
    QVERIFY(saveWith(saveInto(path("chart"), 4)));
    QCOMPARE(lastDialog_.title, "Сохранить график");
    QCOMPARE(lastDialog_.filters, QStringList({"Рисунок PNG (*.png)", "Рисунок JPEG (*.jpg *.jpeg)",
                                               "Рисунок BMP (*.bmp)", "Векторный рисунок SVG (*.svg)",
                                               "Документ PDF (*.pdf)"}));
    QVERIFY(!lastDialog_.native);
    QVERIFY(contentOf(path("chart.pdf")).startsWith("%PDF"));
    QVERIFY(!QFile::exists(path("chart")));

    // The next dialog opens where the last file went; cancelled, it saves
    // nothing.
    QVERIFY(saveWith([](QFileDialog& dialog) { dialog.reject(); }));
    QCOMPARE(lastDialog_.directory, QDir(dir_->path()).absolutePath());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"chart.pdf"});
}

// Unzoomed at scale 1 the window's png is the command line's, pixel for
// pixel, also with the exact response and the characteristic points.
void ChartSavingTest::savedPngIsTheCommandLinesPicture()
{
    if (form->devicePixelRatioF() != 1)
        QSKIP("the command line draws at scale 1");
    typeKeys(*form, tripleLag + QStringLiteral("{Tab}0,2{Enter}"));
    clickButton();
    const struct {
        QStringList options;
        bool additions;
    } cases[] = {{{}, false}, {{"--analysis", "--characteristics"}, true}};
    for (const auto& c : cases) {
        if (c.additions) {
            control<QAction>(*form, "exactAction").trigger();
            control<QAction>(*form, "characteristicsAction").trigger();
        }
        const QString saved = path("window.png"), drawn = path("cli.png");
        QVERIFY(saveWith(saveInto(saved)));
        QProcess cli;
        cli.start(STEPRESPONSE_CLI, tripleLagOptions + QStringList{"--dt", "0,2", "--plot", drawn} + c.options);
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QImage window(saved), commandLine(drawn);
        QCOMPARE(window.size(), QSize(673, 425));
        QVERIFY2(rgb(window) == rgb(commandLine), c.additions ? "with the additions" : "plain");
        QVERIFY2(contentOf(saved) == contentOf(drawn), "the same bytes");
    }
}

// Zoomed, the file holds what the clipboard copy holds: the chart as shown,
// in the screen's pixels, and says how many of them make an inch, so that it
// prints at 1/96 inch a pixel at any scale.
void ChartSavingTest::savedPictureIsTheChartAsShown()
{
    typeKeys(*form, tripleLag);
    clickButton();
    control<QAction>(*form, "exactAction").trigger();
    const QPoint from = chart().mapTo(form.get(), QPoint(200, 100)), to = chart().mapTo(form.get(), QPoint(400, 300));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(form->windowHandle(), to);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
    const ViewRange zoomed = chart().viewRange();

    for (const char* name : {"zoomed.png", "zoomed.bmp"}) {
        QVERIFY(saveWith(saveInto(path(name))));
        const QImage saved(path(name));
        QCOMPARE(saved.size(), chart().size() * form->devicePixelRatioF());
        QVERIFY2(rgb(saved) == rgb(chart().renderToImage()), name);
        const int dotsPerMetre = qRound(96 * form->devicePixelRatioF() / 0.0254);
        QCOMPARE(saved.dotsPerMeterX(), dotsPerMetre);
        QCOMPARE(saved.dotsPerMeterY(), dotsPerMetre);
    }
    // Lossy, but of the same size.
    QVERIFY(saveWith(saveInto(path("zoomed.jpg"))));
    QCOMPARE(QImage(path("zoomed.jpg")).size(), chart().size() * form->devicePixelRatioF());
    QCOMPARE(chart().viewRange().x.min, zoomed.x.min);
    QCOMPARE(chart().viewRange().y.max, zoomed.y.max);
}

// Of the chart's size, with its title, and with what is pinned to it.
void ChartSavingTest::vectorPicturesHaveTheChartsSize()
{
    typeKeys(*form, tripleLag);
    clickButton();
    const QPoint pinned = chart().plotMapping().toPixel(2, 0.32332).toPoint();
    click(*form, chart().mapTo(form.get(), pinned));
    QCOMPARE(chart().content().pinned.size(), std::size_t(1));
    QVERIFY(saveWith(saveInto(path("chart.svg"))));
    const QSvgRenderer svg(path("chart.svg"));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 673, 425));
    const QString svgText = QString::fromUtf8(contentOf(path("chart.svg")));
    const QString title = "Переходная характеристика: a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952";
    QVERIFY(svgText.contains("<title>" + title + "</title>"));
    const QString pinnedTime = pointValueLines(chart().content(), chart().content().pinned.front()).front();
    QVERIFY2(svgText.contains(">" + pinnedTime + "<"), qPrintable(pinnedTime));
    QVERIFY(saveWith(saveInto(path("chart.pdf"))));
    // A pixel is 1/96 inch: 0,75 point, the page rounded to whole points.
    const QRegularExpressionMatch page =
        QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(QString::fromLatin1(contentOf(path("chart.pdf"))));
    QVERIFY(page.hasMatch());
    QVERIFY(std::abs(page.captured(1).toDouble() - 673 * 0.75) <= 0.5);
    QVERIFY(std::abs(page.captured(2).toDouble() - 425 * 0.75) <= 0.5);
    QVERIFY(pdfTitle(contentOf(path("chart.pdf"))) == title);
}

// A disk that fills up while the picture is written, whoever runs the test.
void ChartSavingTest::failureIsOneLineAndCreatesNothing()
{
    typeKeys(*form, tripleLag);
    clickButton();
    std::optional<QString> error;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(saveWith(saveInto(path("chart.png")), &error));
    }
    QCOMPARE(error, "Не удалось сохранить " + path("chart.png") + ": File too large.");
    QVERIFY(QDir(dir_->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // The window goes on: the next save works.
    QVERIFY(saveWith(saveInto(path("chart.png"))));
    QCOMPARE(QImage(path("chart.png")).size(), chart().size() * form->devicePixelRatioF());
}

// The disk fills up part of the way through.
void ChartSavingTest::failedSaveLeavesTheFileThatWasThere()
{
    typeKeys(*form, tripleLag);
    clickButton();
    const QString old = path("old.png");
    const QByteArray before = "the picture that was there";
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    std::optional<QString> error;
    {
        const FileSizeLimit limit(4096);
        QVERIFY(saveWith(saveInto(old), &error));
    }
    QCOMPARE(error, "Не удалось сохранить " + old + ": File too large.");
    QCOMPARE(contentOf(old), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"old.png"});
}

STEPRESPONSE_APP_TEST_MAIN(ChartSavingTest)
#include "tst_chart_saving.moc"
