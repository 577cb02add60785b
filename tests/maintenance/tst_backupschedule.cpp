/*
 * Table-driven checks of three free functions: one decides whether a scheduled backup is due on a
 * date, one builds the backup file path for a date, and one normalizes an entered folder before it
 * is stored. Each *_data method fills rows that QTest feeds, one at a time, to the test of the
 * same name.
 */
#include <QtTest/QTest>

#include "maintenance/BackupSettings.h"

class BackupScheduleTest : public QObject {
    Q_OBJECT
private slots:
    void due_data();
    void due();
    void fileName_data();
    void fileName();
    void storedFolder_data();
    void storedFolder();
};

void BackupScheduleTest::due_data() {
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("due");
    // 29 January 2024 is a Monday, 30 January a Tuesday and 1 February the first of a month, so
    // each row hits or misses one date rule.
    const QDate monday(2024, 1, 29), tuesday(2024, 1, 30), first(2024, 2, 1);
    // 1 April 2024 is both a Monday and a first, so type 0 must stay not due even when both date
    // rules would fire.
    QTest::newRow("never, on a Monday the first") << 0 << QDate(2024, 4, 1) << false;
    QTest::newRow("every exit") << 1 << tuesday << true;
    QTest::newRow("Mondays, on a Tuesday") << 2 << tuesday << false;
    QTest::newRow("Mondays, on a Monday") << 2 << monday << true;
    QTest::newRow("first of the month, on the first") << 3 << first << true;
    QTest::newRow("first of the month, on the second") << 3 << first.addDays(1) << false;
    // An Id outside 0 to 3 gives not due rather than an error.
    QTest::newRow("unknown schedule") << 7 << monday << false;
}

void BackupScheduleTest::due() {
    QFETCH(int, typeId);
    QFETCH(QDate, today);
    QFETCH(bool, due);
    QCOMPARE(ScheduledBackupDue(typeId, today), due);
}

void BackupScheduleTest::fileName_data() {
    QTest::addColumn<QString>("backDir");
    QTest::addColumn<QString>("file");
    QTest::newRow("stored folder") << "/srv/bak/"
                                   << "/srv/bak/bak20240131.bak";
    QTest::newRow("folder without separator") << "/srv/bak"
                                              << "/srv/bak/bak20240131.bak";
    QTest::newRow("older row with a backslash") << "/srv/bak\\"
                                                << "/srv/bak/bak20240131.bak";
}

void BackupScheduleTest::fileName() {
    QFETCH(QString, backDir);
    QFETCH(QString, file);
    // The date is written as yyyyMMdd between bak and .bak, so 2024-01-31 gives bak20240131.bak. A
    // missing separator, or a trailing backslash, on the folder becomes one slash.
    QCOMPARE(ScheduledBackupFile(backDir, QDate(2024, 1, 31)), file);
}

void BackupScheduleTest::storedFolder_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("stored");
    QTest::newRow("without separator") << "/home/op/bak"
                                       << "/home/op/bak/";
    QTest::newRow("with separator") << "/home/op/bak/"
                                    << "/home/op/bak/";
    // When the folder is only stored, a trailing backslash already counts as a separator, so
    // nothing is appended.
    QTest::newRow("older backslash kept") << "D:\\bak\\"
                                          << "D:\\bak\\";
    // An empty folder stays empty instead of becoming a lone slash.
    QTest::newRow("empty") << ""
                           << "";
}

void BackupScheduleTest::storedFolder() {
    QFETCH(QString, entered);
    QFETCH(QString, stored);
    QCOMPARE(WithTrailingSeparator(entered), stored);
}

QTEST_APPLESS_MAIN(BackupScheduleTest)
#include "tst_backupschedule.moc"
