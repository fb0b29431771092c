// Every label and button of every window and dialog shows its whole text in
// the place it has, in the fonts the project installs.
#include "TestSupport.h"

#include "Commands.h"

#include "windows/RenameDlg.h"
#include "windows/ReplaceDlg.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <algorithm>

namespace {

// The width TEXT takes in METRICS: its advance, or its ink where that reaches further.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

QString Shown(QString text) {
    // A mnemonic's ampersand is not drawn.
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The room a button gives its text, as its style lays it out.
int TextRoom(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    int room = button->style()->subElementRect(contents, &option, button).width();
    if (!button->icon().isNull() && qobject_cast<QPushButton*>(button))
        room -= button->iconSize().width() + 4;
    return room;
}

// The text of every label and button of WINDOW that does not fit.
QStringList CutTexts(QWidget* window) {
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText)
            continue;
        if (label->wordWrap()) {
            // Its lines break to the width; they must fit the height.
            const int height = label->heightForWidth(label->width());
            if (height > label->height())
                cut << QStringLiteral("%1/%2 «%3»: %4 high > %5")
                           .arg(window->objectName(), label->objectName(), label->text())
                           .arg(height)
                           .arg(label->height());
            continue;
        }
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            const int width = TextWidth(label->fontMetrics(), Shown(line));
            if (width > label->contentsRect().width())
                cut << QStringLiteral("%1/%2 «%3»: %4 > %5")
                           .arg(window->objectName(), label->objectName(), line)
                           .arg(width)
                           .arg(label->contentsRect().width());
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty() ||
            qobject_cast<QToolButton*>(button))
            continue;
        const int width = TextWidth(button->fontMetrics(), Shown(button->text()));
        if (width > TextRoom(button))
            cut << QStringLiteral("%1/%2 «%3»: %4 > %5")
                       .arg(window->objectName(), button->objectName(), button->text())
                       .arg(width)
                       .arg(TextRoom(button));
    }
    return cut;
}

} // namespace

class TestLabels : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    void textsFit_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << QStringLiteral("Form1");
        QTest::newRow("help") << QStringLiteral("OKRightDlg");
        QTest::newRow("picture view") << QStringLiteral("Form3");
        QTest::newRow("overview") << QStringLiteral("Form4");
        QTest::newRow("rename") << QStringLiteral("RenameDlg");
        QTest::newRow("replace") << QStringLiteral("ReplaceDlg");
    }

    void textsFit() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> dialog;
        QWidget* shown = nullptr;
        if (window == QLatin1String("Form1"))
            shown = Form1;
        else if (window == QLatin1String("OKRightDlg"))
            shown = OKRightDlg;
        else if (window == QLatin1String("Form3"))
            shown = Form3;
        else if (window == QLatin1String("Form4")) {
            Click(Form1->levelsButton);
            shown = Form4;
        } else if (window == QLatin1String("RenameDlg"))
            dialog = std::make_unique<TRenameDlg>(LevelCommands::Instance(), 0, Form4);
        else
            dialog = std::make_unique<TReplaceDlg>(LevelCommands::Instance(), 0, Form4);
        if (dialog)
            shown = dialog.get();
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList cut = CutTexts(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The lines that say where the grid, the parameter line and the view
    // came from, at their longest: drawn from one level, another entered.
    void linesFit() {
        Click(Form1->Button3);
        Click(Form1->Button6);
        OpenView();
        Click(ShowButton(BricksLayer));
        EnterLevelNumber(15);
        QStringList cut = CutTexts(Form1) + CutTexts(Form3);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

EDITOR_TEST_MAIN(TestLabels)
#include "tst_labels.moc"
