/*
 * Converts between a comma-separated line and a slot's parameter bytes. SplitParamLine feeds both
 * EnterParamLine, which stores the fields, and ParamLineHoldsSlot, which compares them without
 * writing; the two must keep the same stopping rule. ParamLineText goes from bytes back to text.
 */
#include "ParamLine.h"

#include "Errors.h"
#include "LevelStore.h"
#include "StrToInt.h"

namespace {

// Positions count from 1; outside the text the substring is empty.
QStringView Substring(QStringView text, qsizetype from, qsizetype count) {
    if (count <= 0 || from > text.size() || from < 1)
        return {};
    return text.mid(from - 1, count);
}

} // namespace

ParamFieldList SplitParamLine(QStringView line) {
    ParamFieldList fields;
    const qsizetype length = line.size();
    qsizetype n = 0;
    qsizetype from = 1;
    auto take = [&](QStringView field) {
        if (n < ParamFieldCount)
            fields[n] = field.toString();
        ++n;
    };
    for (qsizetype i = 1; i <= length; ++i) {
        if (line[i - 1] == u',') {
            take(Substring(line, from, i - from));
            from = i + 1;
        }
        // A final comma runs both branches: in "5," it takes "5" and moves from to 3, then 2 - 3 +
        // 1 = 0 characters give the empty field.
        if (i == length) {
            take(Substring(line, from, i - from + 1));
            from = i + 1;
        }
    }
    return fields;
}

ParamTrace EnterParamLine(QStringView line, int slot) {
    ParamTrace trace;
    if (!IsValidSlot(slot))
        return trace;
    trace.echo = line.toString();
    const ParamFieldList fields = SplitParamLine(line);
    for (int k = 0; k < ParamBytes; ++k) {
        trace.fields += fields[k];
        try {
            Params[slot][k] = LowByte(StrToInt(fields[k]));
        } catch (const ConvertError&) {
            // Later bytes keep their old values: "7,,9" stores 7 and 0 and leaves the third byte
            // alone.
            Params[slot][k] = 0;
            break;
        }
    }
    for (int k = 0; k < ParamBytes; ++k)
        trace.values += QString::number(Params[slot][k]) + u' ';
    return trace;
}

bool ParamLineHoldsSlot(QStringView line, int slot) {
    if (!IsValidSlot(slot))
        return false;
    const ParamFieldList fields = SplitParamLine(line);
    for (int k = 0; k < ParamBytes; ++k) {
        const std::optional<int> value = TryStrToInt(fields[k]);
        // The first field that is no number stores 0 and ends the storing.
        if (!value)
            return Params[slot][k] == 0;
        if (LowByte(*value) != Params[slot][k])
            return false;
    }
    return true;
}

QString ParamLineText(int slot) {
    QString line;
    if (!IsValidSlot(slot))
        return line;
    // Split again, this text yields a seventeenth, empty field, which the sixteen-byte loops never
    // reach.
    for (int k = 0; k < ParamBytes; ++k)
        line += QString::number(Params[slot][k]) + u',';
    return line;
}
