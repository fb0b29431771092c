// Writes FILE as the editor saves, through the core's safe writer, for a
// test that kills it on the way: 100 records, every byte BYTE. With no
// arguments it only starts and ends, to time its start.
#include "SafeFile.h"

#include <QByteArray>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3)
        return 0;
    const QByteArray data(100 * 416, char(std::atoi(argv[2])));
    try {
        WriteFileSafely(QByteArray(argv[1]), QString::fromLocal8Bit(argv[1]), data);
    } catch (...) {
        return 1;
    }
    return 0;
}
