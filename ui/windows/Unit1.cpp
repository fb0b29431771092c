#include "windows/Unit1.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "Errors.h"
#include "LevelFile.h"
#include "LevelName.h"
#include "LevelStore.h"
#include "ParamLine.h"
#include "ResourceImage.h"
#include "accessibility/AccessibleNotices.h"
#include "shared/ErrorBox.h"
#include "shared/History.h"
#include "shared/WindowKeys.h"
#include "shared/WindowPlace.h"
#include "startup/HiddenWindows.h"
#include "widgets/NameEdit.h"
#include "windows/FileChanges.h"
#include "windows/OpenDialog.h"
#include "windows/PictureFile.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QShortcut>
#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

// The save button's glyph, a diskette. Drawn here: asking the style for
// its save icon searches the icon themes, a good part of start-up time.
QIcon SaveGlyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(0x10, 0x20, 0x60));
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    p.drawRect(1, 1, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 8, 5);
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRect(5, 10, 6, 4);
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    p.drawRect(9, 11, 1, 2);
    return QIcon(glyph);
}

// "1, 3, 5", at most ten numbers, then "…".
QString SlotList(const std::vector<int>& numbered) {
    QStringList numbers;
    for (std::size_t i = 0; i < numbered.size() && i < 10; ++i)
        numbers.append(QString::number(numbered[i]));
    if (numbered.size() > 10)
        numbers.append(QStringLiteral("…"));
    return numbers.join(QStringLiteral(", "));
}

// A path under the working directory is shown relative to it.
QString ShownPath(const QString& path) {
    QString relative = QDir::current().relativeFilePath(path);
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QStringLiteral("../")) ||
        relative == QStringLiteral(".."))
        return QDir::cleanPath(path);
    return relative;
}

} // namespace

namespace {

// LABEL's place is fixed, and its text was laid out for a narrower font than
// the ones installed: the letters close up, a quarter pixel at a time and a
// pixel at most, until the text's ink fits the place.
void CloseUpToFit(QLabel* label) {
    QFont font = label->font();
    for (qreal spacing = 0; spacing >= -1; spacing -= 0.25) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        const QFontMetrics metrics(font);
        const int width = std::max(metrics.horizontalAdvance(label->text()),
                                   metrics.boundingRect(label->text()).right() + 1);
        if (width <= label->contentsRect().width())
            break;
    }
    label->setFont(font);
}

} // namespace

TForm1::TForm1(LevelCommands& commands, QWidget* parent) : QWidget(parent), commands_(commands) {
    setupUi(this);
    CloseUpToFit(Label1);
    // uic sets only the size of a top-level window; the place is set here.
    move(231, 111);
    setWindowIcon(QIcon(QPixmap::fromImage(ReadPng(QStringLiteral(":/Editor.png")))));
    BitBtn1->setIcon(SaveGlyph());
    saveAllButton->setIcon(BitBtn1->icon());

    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r)
            StringGrid1->SetCellText(r, c, QStringLiteral("1"));
    }
    // Return and Enter press the focused button, as Space does.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Handler(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Handler(this, &TForm1::Button6Click));
    connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm1::Button8Click));
    connect(Button9, &QPushButton::clicked, this, Handler(this, &TForm1::Button9Click));
    connect(BitBtn1, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(saveAllButton, &QPushButton::clicked, this, Handler(this, &TForm1::SaveAllClick));
    connect(openButton, &QPushButton::clicked, this, Handler(this, &TForm1::OpenFileClick));
    connect(levelsButton, &QPushButton::clicked, this, Handler(this, &TForm1::ShowLevelsClick));
    connect(Edit1, &QLineEdit::returnPressed, this, Handler(this, &TForm1::Button4Click));
    connect(Edit3, &QLineEdit::returnPressed, this, Handler(this, &TForm1::Button5Click));
    connect(undoButton, &QPushButton::clicked, this, Handler(this, &TForm1::UndoClick));
    connect(redoButton, &QPushButton::clicked, this, Handler(this, &TForm1::RedoClick));
    connect(nameEdit, &QLineEdit::editingFinished, this, Handler(this, &TForm1::NameEditExit));

    auto shortcut = [this](const QKeySequence& keys, void (TForm1::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, Handler(this, handler));
    };
    // The file commands are this window's; the other windows' keys reach
    // them through WindowKeys.
    SetFileCommands({Handler(this, &TForm1::BitBtn1Click), Handler(this, &TForm1::SaveAllClick),
                     Handler(this, &TForm1::OpenFileClick)});
    AddWindowKeys(this, commands_.document);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &TForm1::ShowLevelsClick);
    shortcut(QKeySequence(Qt::Key_F1), &TForm1::Button8Click);
    AddHistoryKeys(this, Handler(this, &TForm1::UndoClick), Handler(this, &TForm1::RedoClick));
    FollowHistory(commands_.document.History(), undoButton, redoButton);

    // The title's mark, said when it comes and goes.
    connect(&commands.document, &LevelDocument::savedStateChanged, this, [this] {
        const bool unsaved = commands_.document.AnyUnsaved();
        if (unsaved != isWindowModified())
            Announce(this, unsaved ? QStringLiteral("Есть несохранённые уровни")
                                   : QStringLiteral("Все уровни сохранены"));
        setWindowModified(unsaved);
    });
    connect(&commands.document, &LevelDocument::historyMoved, this, &TForm1::AppendMemoLine);
    connect(&commands.document.History(), &LevelHistory::oldestForgotten, this,
            &TForm1::AppendMemoLine);
    setWindowModified(commands.document.AnyUnsaved());

    // Which slot the commands address and which file the saves write.
    connect(&commands.document, &LevelDocument::currentSlotChanged, this,
            &TForm1::CurrentSlotChanged);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::ShowFileLine);
    // The current level's name, in the line and its field, whatever renamed it.
    connect(&commands.document, &LevelDocument::levelChanged, this,
            [this](const LevelChange& change) {
                if (change.slot == CurrentLevel && change.layer == NoLayer)
                    ShowLevelLine();
            });
    // An undo tells of what it changed alone; an opened file of the whole.
    connect(&commands.document, &LevelDocument::levelsReplaced, this, &TForm1::ShowLevelLine);
    ShowLevelLine();
    ShowFileLine();

    connect(&commands.document, &LevelDocument::levelChanged, this, &TForm1::LevelChanged);
    connect(&commands.document, &LevelDocument::levelsReplaced, this, [this] {
        ShowGridSource();
        ShowParamSource();
    });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!fillingGrid_)
            ShowGridSource();
    });
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::ShowParamSource);
    ShowGridSource();
    ShowParamSource();

    WatchForOtherWriters(
        this, commands_.document, [this] { return Edit2->text() + LevelFileSuffix(); },
        [this](const KnownFile& known, const SaveAnswers& answers) {
            ResaveLevelFile(known, answers);
        },
        [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); });
}

// Closing the window in its destruction takes the focus from the name field,
// which would store its text through a window half gone.
TForm1::~TForm1() {
    disconnect(nameEdit, nullptr, this, nullptr);
}

void TForm1::LevelChanged(const LevelChange& change) {
    if (change.slot == gridSlot_ && change.layer == BricksLayer)
        ShowGridSource();
    if (change.slot == paramSlot_ && change.layer == NoLayer)
        ShowParamSource();
}

namespace {

// "Сетка: уровень 3", "… (текущий уровень: 5)" once another level is
// entered, "Сетка: не из уровня" when the text is no longer that level's.
QString SourceLine(const char* what, int slot, bool holds) {
    QString line = QString::fromUtf8(what) + QStringLiteral(": ");
    if (!IsValidSlot(slot) || !holds)
        return line + QStringLiteral("не из уровня");
    line += QStringLiteral("уровень %1").arg(slot);
    if (slot != CurrentLevel)
        line += QStringLiteral(" (текущий уровень: %1)").arg(CurrentLevel);
    return line;
}

// Only a line that changed is laid out and repainted again.
void ShowLine(QLabel* label, const QString& line) {
    if (label->text() != line)
        label->setText(line);
    if (label->accessibleName() != line)
        label->setAccessibleName(line);
}

} // namespace

void TForm1::ShowGridSource() {
    const bool holds = GridHoldsSlot(
        gridSlot_, [this](int column, int row) { return StringGrid1->CellText(row, column); });
    ShowLine(gridSourceLabel, SourceLine("Сетка", gridSlot_, holds));
}

void TForm1::ShowParamSource() {
    ShowLine(paramSourceLabel,
             SourceLine("Параметры", paramSlot_, ParamLineHoldsSlot(Edit3->text(), paramSlot_)));
}

// A level selected in another window shows its number in the level field,
// as if typed there; the field's own text stays as the user typed it.
void TForm1::CurrentSlotChanged() {
    if (!enteringLevel_)
        Edit1->setText(QString::number(CurrentLevel));
    ShowLevelLine();
    ShowGridSource();
    ShowParamSource();
    Announce(this, levelLine->accessibleName());
}

// "Уровень: 3 «Ледяной»"; a line longer than the label is cut, whole in its tooltip.
void TForm1::ShowLevelLine() {
    QString line = QStringLiteral("Уровень: %1").arg(CurrentLevel);
    const QString name = NameInLine(LevelNames[CurrentLevel]);
    if (!name.isEmpty())
        line += u' ' + name;
    // The same line is cut as it was: every open and rename asks again.
    if (line == levelLine->accessibleName() && !levelLine->text().isEmpty()) {
        ShowName();
        return;
    }
    const QString shown =
        QFontMetrics(levelLine->font()).elidedText(line, Qt::ElideRight, levelLine->width());
    levelLine->setText(shown);
    levelLine->setToolTip(shown == line ? QString() : PlainToolTip(line));
    levelLine->setAccessibleName(line);
    ShowName();
}

void TForm1::ShowName() {
    nameSlot_ = CurrentLevel;
    nameEdit->ShowName(LevelNames[CurrentLevel]);
}

// A name shown as bytes is stored only once the user typed a new one.
void TForm1::NameEditExit() {
    if (nameEdit->ShowsBytes())
        return;
    commands_.entries.RenameLevel(nameSlot_, nameEdit->text());
}

// "Файл: levels1.skd"; a long path loses its middle, so that both the folder
// and the file's own name stay readable, and shows whole in the tooltip.
void TForm1::ShowFileLine() {
    const QString line = QStringLiteral("Файл: ") + Edit2->text() + LevelFileSuffix();
    const QString shown =
        QFontMetrics(fileLine->font()).elidedText(line, Qt::ElideMiddle, fileLine->width());
    fileLine->setText(shown);
    fileLine->setToolTip(shown == line ? QString() : PlainToolTip(line));
    fileLine->setAccessibleName(line);
}

void TForm1::AppendMemoLine(const QString& line) {
    Memo1->appendLine(line);
}

// Stores the grid into the current slot, column by column; a bad cell stops
// it there, with the cells before it kept.
void TForm1::Button1Click() {
    gridSlot_ = CurrentLevel;
    ShowGridSource();
    commands_.entries.StoreGrid(
        CurrentLevel, [this](int column, int row) { return StringGrid1->CellText(row, column); });
    Memo1->appendText(BrickTrace());
}

void TForm1::Button3Click() {
    {
        const QScopedValueRollback<bool> filling(fillingGrid_, true);
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r)
                StringGrid1->SetCellText(r, c, GridCellText(CurrentLevel, c, r));
        }
    }
    gridSlot_ = CurrentLevel;
    ShowGridSource();
}

void TForm1::Button4Click() {
    EndTypingHistory(Edit1);
    const QScopedValueRollback<bool> entering(enteringLevel_, true);
    commands_.document.EnterLevel(Edit1->text());
    // Said also when the level stays the same.
    Announce(this, levelLine->accessibleName());
}

void TForm1::Button5Click() {
    EndTypingHistory(Edit3);
    paramSlot_ = CurrentLevel;
    ShowParamSource();
    const ParamTrace trace = commands_.entries.EnterParams(CurrentLevel, Edit3->text());
    Memo1->appendText(trace.echo);
    Memo1->appendLine();
    Memo1->appendText(trace.fields);
    Memo1->appendLine();
    Memo1->appendText(trace.values);
    Announce(
        this,
        QStringLiteral("Параметры уровня %1: %2").arg(CurrentLevel).arg(trace.values.trimmed()));
}

void TForm1::Button6Click() {
    paramSlot_ = CurrentLevel;
    Edit3->setText(ParamLineText(CurrentLevel));
    ShowParamSource();
}

void TForm1::Button8Click() {
    MakeHiddenWindows();
    OKRightDlg->exec();
}

void TForm1::Button9Click() {
    MakeHiddenWindows();
    // Opened beside this window, so that the level's fields stay in sight.
    if (!Form3->isVisible())
        MoveBeside(Form3, this);
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

// The overview waits for its first use: most sessions start without it.
void TForm1::ShowLevelsClick() {
    if (!Form4)
        Form4 = new TForm4(commands_);
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

// One level over a file that holds a set would lose the set's other levels.
void TForm1::BitBtn1Click() {
    EndTypingHistory(Edit2);
    NameEditExit();
    const QString baseName = Edit2->text();
    LevelDocument& document = commands_.document;
    if (const std::optional<qint64> size = document.OtherSizeFile(baseName)) {
        const QString question =
            QStringLiteral("Файл «%1» содержит %2 байт (уровней: %3). Заменить его одним уровнем?")
                .arg(NameInMessage(baseName + LevelFileSuffix()), QString::number(*size),
                     QString::number(*size / LevelRecordSize));
        if (!AskUser(this, question, QStringLiteral("Заменить")))
            return;
    }
    if (SaveWithQuestions(
            this, document, baseName + LevelFileSuffix(),
            [&](const SaveAnswers& answers) {
                document.SaveLevel(baseName, CurrentLevel, answers);
                NoteLevelFile(document.FileName());
            },
            [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); }))
        Announce(this, QStringLiteral("Уровень %1 сохранён в «%2»")
                           .arg(CurrentLevel)
                           .arg(document.FileName()));
}

void TForm1::SaveAllClick() {
    EndTypingHistory(Edit2);
    NameEditExit();
    const QString baseName = Edit2->text();
    LevelDocument& document = commands_.document;
    int count = 0;
    if (!SaveWithQuestions(
            this, document, baseName + LevelFileSuffix(),
            [&](const SaveAnswers& answers) {
                count = document.SaveSet(baseName, answers);
                NoteLevelFile(document.FileName());
            },
            [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); }))
        return;
    const QString line =
        QStringLiteral("Сохранено уровней: %1 в «%2»").arg(count).arg(document.FileName());
    AppendMemoLine(line);
    Announce(this, line);
}

// After another program changed the file: the level or the set it holds.
void TForm1::ResaveLevelFile(const KnownFile& known, const SaveAnswers& answers) {
    const QString baseName = Edit2->text();
    if (known.count == 1) {
        commands_.document.SaveLevel(baseName, known.firstSlot, answers);
        NoteLevelFile(commands_.document.FileName());
        return;
    }
    LevelDocument& document = commands_.document;
    const int count = document.SaveSet(baseName, answers);
    NoteLevelFile(document.FileName());
    AppendMemoLine(
        QStringLiteral("Сохранено уровней: %1 в «%2»").arg(count).arg(document.FileName()));
}

void TForm1::OpenFileClick() {
    NameEditExit();
    const QString path = ChooseLevelFile(this);
    if (!path.isEmpty())
        OpenLevelFile(path);
}

void TForm1::UndoClick() {
    commands_.document.Undo();
}

void TForm1::RedoClick() {
    commands_.document.Redo();
}

void TForm1::OpenLevelFile(const QString& path) {
    TakeLevelFile(path, CurrentLevel, true);
}

void TForm1::ReopenLevelFile(const QString& path, int firstSlot) {
    TakeLevelFile(path, firstSlot, false);
}

void TForm1::TakeLevelFile(const QString& path, int first, bool askUnsaved) {
    LevelDocument& document = commands_.document;
    const LevelDocument::Opening opening = document.Read(ShownPath(path), first);
    if (askUnsaved && !opening.unsaved.empty()) {
        const QString question =
            QStringLiteral("Уровни %1 не сохранены и будут заменены. Открыть файл?")
                .arg(SlotList(opening.unsaved));
        if (!AskUser(this, question, QStringLiteral("Открыть")))
            return;
    }
    document.Open(opening);
    const QString& name = opening.name;
    NoteLevelFile(name);

    // Both saves then write back to the file that was opened.
    if (name.endsWith(LevelFileSuffix()))
        Edit2->setText(name.chopped(LevelFileSuffix().size()));
    EndTypingHistory(Edit2);
    Button3Click();
    Button6Click();
    AppendMemoLine(QStringLiteral("Открыт файл «%1»: уровней %2, слоты %3–%4")
                       .arg(name, QString::number(opening.records.size()),
                            QString::number(opening.first), QString::number(opening.Last())));
}

// The main window ends the program, whatever else is open; unsaved levels
// are not lost without a question.
void TForm1::closeEvent(QCloseEvent* event) {
    Guard([this] { NameEditExit(); });
    const std::vector<int> unsaved = commands_.document.UnsavedSlots();
    if (!unsaved.empty()) {
        const QString question =
            QStringLiteral("Не сохранены уровни: %1. Закрыть редактор без сохранения?")
                .arg(SlotList(unsaved));
        bool close = false;
        Guard([&] { close = AskUser(this, question, QStringLiteral("Закрыть без сохранения")); });
        if (!close) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
