// A grid conversion's cost as the trace memo fills up, against the same
// pieces appended to a plain QPlainTextEdit of the same size.
#include "BenchSupport.h"
#include "BrickGrid.h"
#include "startup/Application.h"
#include "widgets/TraceMemo.h"
#include "windows/Unit1.h"

#include <QPlainTextEdit>
#include <QScrollBar>

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    QCoreApplication::processEvents();

    QPlainTextEdit plain;
    plain.setFont(Form1->Memo1->font());
    plain.resize(Form1->Memo1->size());
    plain.setPlainText(QStringLiteral("Memo1"));
    plain.show();
    QCoreApplication::processEvents();
    const QString piece = BrickTrace();

    const int runs = 21;
    int traces = 0;
    double first = 0, firstPlain = 0;
    std::printf("%-18s %16s %10s %20s\n", "earlier traces", "conversion (us)", "ratio",
                "QPlainTextEdit (us)");
    double growth = 0;
    for (int level : {0, 100, 1000}) {
        // The plain widget lays its one growing line out again on every
        // append: past a hundred traces it would take minutes to fill.
        const bool withPlain = level <= 100;
        for (; traces < level; ++traces) {
            Form1->Button1->click();
            if (withPlain)
                plain.textCursor().insertText(piece);
        }
        const double cost = MedianMicroseconds(runs, [] {
            Form1->Button1->click();
            Form1->Memo1->viewport()->repaint();
        });
        const double plainCost = !withPlain ? 0 : MedianMicroseconds(runs, [&] {
            QTextCursor end(plain.document());
            end.movePosition(QTextCursor::End);
            end.insertText(piece);
            plain.verticalScrollBar()->setValue(plain.verticalScrollBar()->maximum());
            plain.viewport()->repaint();
        });
        traces += runs;
        if (level == 0) {
            first = cost;
            firstPlain = plainCost;
        }
        if (withPlain)
            std::printf("%-18d %16.1f %9.2fx %20.1f (%.2fx)\n", level, cost, cost / first,
                        plainCost, plainCost / firstPlain);
        else
            std::printf("%-18d %16.1f %9.2fx %20s\n", level, cost, cost / first, "not run");
        if (level == 1000)
            growth = cost / first;
    }
    // No growth: within the spread of two medians of the same work.
    std::printf("1000 traces before against none: %.2fx %s\n", growth, Goal(growth, 1.2).c_str());
    std::printf("memo text: %lld characters in %d rows\n",
                static_cast<long long>(Form1->Memo1->toPlainText().size()),
                Form1->Memo1->rowCount());
    return GoalsStatus();
}
