#pragma once

#include <QByteArray>

// The record of slot 0 right after start, written out byte by byte rather
// than made by the code under test.
inline QByteArray BuiltInRecord() {
    QByteArray r(416, '\0');
    const char name[] = "a level";
    for (int i = 0; i < 7; ++i)
        r[i] = name[i];
    r[16] = 1, r[17] = 2, r[18] = 3;
    r[272] = 1, r[273] = 1, r[274] = 1;
    r[336] = 7, r[337] = 8, r[338] = 9;
    r[400] = 1, r[401] = 50, r[404] = 1;
    return r;
}
