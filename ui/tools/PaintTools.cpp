/*
 * Keeps the chosen tool, the code of each layer and the mirror mode, and signals when one of them
 * really changes. Typed digits, chosen codes and picked cells all end in Store, which limits the
 * code and drops repeats. Tool changes go through Choose, which first makes the tools let go of
 * what they hold. The first tool in the list is treated as the rule, so the order MakeTools gives
 * matters here.
 */
#include "tools/PaintTools.h"

#include "CellLayout.h"
#include "Commands.h"
#include "tools/Tool.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

// Digits typed closer together than this form one number.
constexpr qint64 DigitsApart = 1000;

} // namespace

QString ViewLine(const Tool& tool, int code, int layer, int slot, const QString& name,
                 int currentLevel) {
    const CellLayout* layout = LayoutOf(layer);
    QString line = tool.InLine() ? tool.Caption() : QString();
    if (!layout)
        return line;
    const QString drawn = QStringLiteral("%1%2, %3")
                              .arg(QString::number(slot), name.isEmpty() ? name : u' ' + name,
                                   QString::fromUtf8(layout->title));
    if (!tool.InLine())
        line = QStringLiteral("Уровень ") + drawn;
    else
        line += QStringLiteral(": %1 — уровень %2").arg(CodeTitle(layer, code), drawn);
    if (currentLevel != slot)
        line += QStringLiteral(" (текущий уровень: %1)").arg(currentLevel);
    return line;
}

PaintTools::PaintTools(QObject* parent) : QObject(parent), tools_(MakeTools()) {
    active_ = before_ = tools_.front().get();
    for (const std::unique_ptr<Tool>& tool : tools_)
        connect(tool.get(), &Tool::frameChanged, this, &PaintTools::frameChanged);
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock_ = [timer] { return timer->elapsed(); };
}

PaintTools::~PaintTools() = default;

Tool* PaintTools::Find(const QString& name) const {
    for (const std::unique_ptr<Tool>& tool : tools_) {
        if (tool->Name() == name)
            return tool.get();
    }
    return nullptr;
}

void PaintTools::Choose(Tool* tool) {
    // Comes before both early returns, so choosing the active tool again, or a null one, still
    // drops a marked corner.
    Drop();
    if (!tool)
        return;
    // Choosing the picker while it is already active must not make it its own predecessor, or Pick
    // could never leave it.
    if (tool->Picks() && !active_->Picks())
        before_ = active_;
    if (tool == active_)
        return;
    active_ = tool;
    emit toolChanged();
}

bool PaintTools::Drop() {
    bool held = false;
    for (const std::unique_ptr<Tool>& tool : tools_)
        held = tool->Drop() || held;
    return held;
}

void PaintTools::SetMirror(MirrorMode mode) {
    if (mode == mirror_)
        return;
    mirror_ = mode;
    emit mirrorChanged();
}

int PaintTools::Code(int layer) const {
    return LayoutOf(layer) ? codes_[std::size_t(layer - BricksLayer)] : 0;
}

void PaintTools::SetCode(int layer, int code) {
    // Forgets the number being typed, so a digit after a picked or chosen code starts afresh
    // instead of extending older digits.
    typedLayer_ = 0;
    Store(layer, code);
}

void PaintTools::ChooseCode(int layer, int code) {
    if (!LayoutOf(layer))
        return;
    PaintInsteadOfRule();
    SetCode(layer, code);
}

// The code is stored after the tool is chosen, so that what is said of
// both is said once, of the brush with its new code.
void PaintTools::PaintInsteadOfRule() {
    if (active_ == tools_.front().get())
        Choose(Find(QStringLiteral("brush")));
}

void PaintTools::Store(int layer, int code) {
    if (!LayoutOf(layer))
        return;
    code = std::clamp(code, 0, 255);
    int& active = codes_[std::size_t(layer - BricksLayer)];
    if (active == code)
        return;
    active = code;
    emit codeChanged(layer);
}

void PaintTools::TypeDigit(int layer, int digit) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || digit < 0 || digit > 9)
        return;
    const qint64 now = clock_();
    int number = digit;
    if (typedLayer_ == layer && now - typedAt_ < DigitsApart) {
        // If the last picture code were 40, typing 3 and then 7 gives 37; a quick 5 after that
        // would make 375, which is too large, so the number restarts as 5.
        const int longer = typed_ * 10 + digit;
        if (longer <= layout->LastPictureCode())
            number = longer;
    }
    typedLayer_ = layer;
    typed_ = number;
    typedAt_ = now;
    PaintInsteadOfRule();
    // Not SetCode, which would clear typedLayer_ and so stop the next digit from joining this one.
    Store(layer, number);
}

void PaintTools::Pick(int slot, int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (!cells || cell < 0 || cell >= layout->CellCount())
        return;
    SetCode(layer, cells[cell]);
    // A pick made while another tool is active changes the code alone.
    if (active_->Picks())
        Choose(before_);
}
