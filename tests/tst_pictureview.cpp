#include <QTest>

class Test_pictureview : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Test_pictureview)
#include "tst_pictureview.moc"
