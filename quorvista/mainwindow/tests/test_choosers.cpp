// The device chooser and the serial port chooser: their forms, how each
// answer ends them, the rows and the preselected port.
#include "comdialog.h"
#include "connectiondialog.h"
#include "doubleclick.h"
#include "emulatedports.h"
#include "testregistry.h"
#include "ui_connectiondialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Builds the two choosers from made-up rows or emulated ports, answers them the way a user would
// and reads back what they leave behind: the dialog result plus selectedIndex for the device
// chooser, portName for the port chooser. The helpers create the input lists and turn a word such
// as "cancel" into a click, so the _data tables can hold plain values. The form tests inspect a
// dialog that was not shown, while the answer tests show it first because they check whether it
// closes. The metatype declaration lets a whole port list be one column of a test table.
Q_DECLARE_METATYPE(QList<OrqPortInfo>)

namespace {

// Builds rows that can be told apart by their index. For i = 1 this gives COM2, serial number
// 1001, firmware 1.001 and 115200 baud; the form test relies on these values. A count of 0 gives
// the empty list.
QList<SerialDeviceEntry> devices(int count)
{
    QList<SerialDeviceEntry> list;
    for (int i = 0; i < count; ++i) {
        // The braces fill the entry by position, so the order of the values must follow the order
        // of its fields. i % 10 keeps the firmware text at three decimals, which makes it repeat
        // every ten rows; the serial number does not repeat.
        list << SerialDeviceEntry{QStringLiteral("COM%1").arg(i + 1), QStringLiteral("7318"),
                                  QString::number(1000 + i), QStringLiteral("1.00%1").arg(i % 10),
                                  i % 2 ? 115200 : 1250000};
    }
    return list;
}

// Turns pairs of port name and maker into port records, keeping the order given, which is what the
// order checks in portChooserLists() start from.
QList<OrqPortInfo> portsOf(const QList<QPair<QString, QString>> &namesAndMakers)
{
    QList<OrqPortInfo> ports;
    for (const auto &p : namesAndMakers) {
        OrqPortInfo info;
        info.name = p.first;
        // The number is taken from the name, so a table row states a port only once.
        orqParseComPort(p.first, &info.number);
        info.manufacturer = p.second;
        info.description = QStringLiteral("pseudo-terminal");
        ports << info;
    }
    return ports;
}

// Collects the entries from top to bottom, so comparing the result checks their order as well as
// their names.
QStringList items(const QComboBox *box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// What the user does with a shown dialog.
void answer(QDialog &dialog, const QString &how, QAbstractButton *ok, QAbstractButton *cancel)
{
    // A word that matches none of these does nothing and leaves the dialog as it was. close() goes
    // through QDialog's own close handling, which rejects a dialog that is visible, so show the
    // dialog before calling this.
    if (how == QLatin1String("ok"))
        ok->click();
    else if (how == QLatin1String("cancel"))
        cancel->click();
    else if (how == QLatin1String("close"))
        dialog.close();
}

} // namespace

// QtTest runs the private slots as tests and calls a slot named X_data first to fill the table for
// X. Renaming one of such a pair without the other leaves the test without its rows.
class TestChoosers : public QObject
{
    Q_OBJECT
private slots:
    void deviceChooserForm();
    void deviceChooserAnswers_data();
    void deviceChooserAnswers();
    void deviceChooserBeyondRow127();
    void portChooserForm();
    void portChooserLists_data();
    void portChooserLists();
    void portChooserAnswers_data();
    void portChooserAnswers();
    void portChooserToolTipFollowsCurrent();
    void portChooserListsThePortLayer();
};

// Checks the unshown dialog against fixed sizes, texts, object names and layout positions, then
// the table's settings and contents.
void TestChoosers::deviceChooserForm()
{
    // Declared before the dialog, so it outlives the dialog that is handed its address.
    const QList<SerialDeviceEntry> list = devices(2);
    connectiondialog dialog(nullptr, &list);
    Ui::connectiondialog *ui = dialog.ui;
    QCOMPARE(dialog.objectName(), QStringLiteral("connectiondialog"));
    QCOMPARE(dialog.size(), QSize(421, 271));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Connection"));
    // Checked before the comparison below, because two missing icons would both give empty images
    // and compare equal.
    QVERIFY(!QPixmap(QStringLiteral(":/icons/Korvanex_stripes.png")).isNull());
    QCOMPARE(dialog.windowIcon().pixmap(32).toImage(),
             QIcon(QStringLiteral(":/icons/Korvanex_stripes.png")).pixmap(32).toImage());
    // Row 0 is already current at this point, as checked at the end, but selectedIndex stays -1
    // until an answer accepts a row.
    QCOMPARE(dialog.selectedIndex, -1);

    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(ui->groupBoxSelection), &row, &column, &rowSpan, &columnSpan);
    // The group box starts at row 0, column 0 and spans two rows and one column, which is why the
    // button row is looked up at row 2.
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 2, 1}));
    QCOMPARE(grid->itemAtPosition(2, 0)->layout(), ui->horizontalLayout);
    QCOMPARE(ui->groupBoxSelection->title(), QStringLiteral("Please select your device"));
    QCOMPARE(ui->groupBoxSelection->layout()->objectName(), QStringLiteral("gridLayout_2"));
    QCOMPARE(ui->horizontalLayout->count(), 3);
    // spacerItem() returns null for an item that holds a widget or a layout, so this tells the
    // spacer from the two buttons after it.
    QVERIFY(ui->horizontalLayout->itemAt(0)->spacerItem());
    QCOMPARE(ui->horizontalLayout->itemAt(1)->widget(), ui->pushButtonOk);
    QCOMPARE(ui->horizontalLayout->itemAt(2)->widget(), ui->pushButtonCancel);
    QCOMPARE(ui->pushButtonOk->text(), QStringLiteral("Ok"));
    QCOMPARE(ui->pushButtonCancel->text(), QStringLiteral("Cancel"));

    // Rows are only chosen, one whole row at a time.
    QTableView *table = ui->tableViewSerialList;
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->dragDropMode(), QAbstractItemView::DragOnly);
    QVERIFY(table->dragDropOverwriteMode());
    QVERIFY(!table->isSortingEnabled());
    // isVisibleTo() asks whether the header would appear if the dialog did. Plain isVisible() is
    // false for every child of an unshown dialog and would let this check pass regardless.
    QVERIFY(!table->verticalHeader()->isVisibleTo(&dialog));
    // 23 px rows, unless the font's rows need more (Qt keeps the header's minimum).
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), qMax(23, table->verticalHeader()->minimumSectionSize()));
    QVERIFY(!table->horizontalHeader()->highlightSections());
    QCOMPARE(table->font().weight(), int(QFont::Normal));
    QCOMPARE(table->styleSheet(),
             QStringLiteral("selection-background-color: rgb(153, 204, 102);\nselection-color: rgb(0, 0, 0);"));

    // Four columns: the rate a sensor answered at is not shown.
    QAbstractItemModel *model = table->model();
    QCOMPARE(model->columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"serial port", "sensor version", "serial number", "firmware version"}));
    QCOMPARE(model->rowCount(), 2);
    // Row 1 is the entry devices() made for i = 1, hence COM2, 1000 + 1 and the firmware ending in
    // 1.
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("COM2"));
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("1001"));
    QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("1.001"));
    // The first row is both current and selected from the start; this is what lets an untouched Ok
    // return row 0 in deviceChooserAnswers().
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 0);
}

void TestChoosers::deviceChooserAnswers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("Ok, untouched") << 2 << "ok" << int(QDialog::Accepted) << 0 << false;
    QTest::newRow("double click on row 1") << 2 << "double click 1" << int(QDialog::Accepted) << 1 << false;
    QTest::newRow("Cancel") << 2 << "cancel" << int(QDialog::Rejected) << -1 << false;
    QTest::newRow("closed") << 2 << "close" << int(QDialog::Rejected) << -1 << false;
    // With no rows there is nothing to accept. result() then still has its initial value 0, which
    // equals Rejected, so only the stillOpen column separates this case from a cancelled dialog.
    QTest::newRow("Ok without a row stays open") << 0 << "ok" << int(QDialog::Rejected) << -1 << true;
}

void TestChoosers::deviceChooserAnswers()
{
    QFETCH(int, count);
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, selected);
    QFETCH(bool, stillOpen);
    const QList<SerialDeviceEntry> list = devices(count);
    connectiondialog dialog(nullptr, &list);
    // Without this the dialog would be invisible from the start, and the case that must stay open
    // could not pass.
    dialog.show();
    // The last character of the word is the row to click: "double click 1" gives row 1. Only rows
    // 0 to 9 can be named this way.
    if (how.startsWith(QLatin1String("double click")))
        QVERIFY(doubleClickRow(dialog.ui->tableViewSerialList, how.back().digitValue()));
    else
        answer(dialog, how, dialog.ui->pushButtonOk, dialog.ui->pushButtonCancel);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.selectedIndex, selected);
    QCOMPARE(dialog.isVisible(), stillOpen);
}

// Guards the width of the returned index. 127 is the largest signed 8-bit value; row 150 squeezed
// into that type would come back as 150 - 256 = -106.
void TestChoosers::deviceChooserBeyondRow127()
{
    const QList<SerialDeviceEntry> list = devices(200);
    connectiondialog dialog(nullptr, &list);
    QTableView *table = dialog.ui->tableViewSerialList;
    table->setCurrentIndex(table->model()->index(150, 0));
    // The dialog need not be shown here: click() also works on a hidden button, and accepting
    // still sets the result.
    dialog.ui->pushButtonOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedIndex, 150);
}

// Finds the parts by object name, so the names themselves belong to what is checked, then verifies
// where each sits in the outer and inner grids.
void TestChoosers::portChooserForm()
{
    COMDialog dialog(nullptr, portsOf({{"COM1", "FTDI"}}));
    QCOMPARE(dialog.objectName(), QStringLiteral("COMDialog"));
    QCOMPARE(dialog.size(), QSize(174, 79));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Serial Port"));
    auto *outer = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(outer);
    QCOMPARE(outer->objectName(), QStringLiteral("gridLayout_2"));
    auto *inner = dialog.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_COMPortList"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // QVERIFY leaves the test on failure, so the pointers used below are not null.
    QVERIFY(inner && label && combo && buttons);
    QCOMPARE(label->text(), QStringLiteral("Serial Port"));
    QCOMPARE(outer->itemAtPosition(0, 0)->layout(), inner);
    QCOMPARE(outer->itemAtPosition(1, 0)->widget(), buttons);
    QCOMPARE(inner->itemAtPosition(0, 0)->widget(), label);
    QCOMPARE(inner->itemAtPosition(0, 1)->widget(), combo);
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A port is listed, yet portName stays empty until the dialog is accepted.
    QVERIFY(dialog.portName.isEmpty());
}

// The listing rule shows in the expected columns. When a Silicon Labs port is present, ports are
// grouped by maker, groups follow the first port of each maker, and inside a group the later port
// comes first. Without one, the input order is kept.
void TestChoosers::portChooserLists_data()
{
    QTest::addColumn<QList<OrqPortInfo>>("ports");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    QTest::newRow("Silicon Labs port preselected")
        << portsOf({{"COM3", "FTDI"}, {"COM7", "Silicon Labs"}}) << QStringList{"COM3", "COM7"} << "COM7";
    QTest::newRow("two Silicon Labs ports: the later first, the first current")
        << portsOf({{"COM4", "Silicon Labs"}, {"COM9", "Silicon Labs"}}) << QStringList{"COM9", "COM4"} << "COM4";
    // Traced: FTDI holds COM1 and COM3, listed as COM3, COM1; Silicon Labs holds COM2 and COM5,
    // listed as COM5, COM2; the port with no maker comes last. Current is COM2, the first Silicon
    // Labs port of the input, although it stands fourth in the box.
    QTest::newRow("groups in first-listed order")
        << portsOf({{"COM1", "FTDI"}, {"COM2", "Silicon Labs"}, {"COM3", "FTDI"}, {"COM5", "Silicon Labs"},
                    {"COM6", ""}})
        << QStringList{"COM3", "COM1", "COM5", "COM2", "COM6"} << "COM2";
    // COM1 and COM9 share a maker but are not moved together here, so grouping depends on a
    // Silicon Labs port and not on repeated makers.
    QTest::newRow("no Silicon Labs port: as listed")
        << portsOf({{"COM1", "FTDI"}, {"COM2", ""}, {"COM8", "Prolific"}, {"COM9", "FTDI"}})
        << QStringList{"COM1", "COM2", "COM8", "COM9"} << "COM1";
    // In lower case the name does not match, so the first port is current, not COM5.
    QTest::newRow("the maker's name is case-sensitive")
        << portsOf({{"COM2", "FTDI"}, {"COM5", "silicon labs"}}) << QStringList{"COM2", "COM5"} << "COM2";
    QTest::newRow("no port") << QList<OrqPortInfo>() << QStringList() << "";
}

void TestChoosers::portChooserLists()
{
    QFETCH(QList<OrqPortInfo>, ports);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    COMDialog dialog(nullptr, ports);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_COMPortList"));
    QCOMPARE(items(combo), listed);
    QCOMPARE(combo->currentText(), current);
    QString maker;
    // The expected tool tip is the maker of the current port, looked up in the input because the
    // box has a different order. With no ports nothing matches and the tool tip must be empty.
    for (const OrqPortInfo &port : ports) {
        if (port.name == current)
            maker = port.manufacturer;
    }
    QCOMPARE(combo->toolTip(), maker);
}

void TestChoosers::portChooserAnswers_data()
{
    QTest::addColumn<int>("portCount");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("portName");
    // COM7 is expected, not the first port COM3, because the Silicon Labs port is preselected.
    QTest::newRow("OK") << 2 << "ok" << int(QDialog::Accepted) << "COM7";
    QTest::newRow("Cancel") << 2 << "cancel" << int(QDialog::Rejected) << "";
    QTest::newRow("closed") << 2 << "close" << int(QDialog::Rejected) << "";
    // Unlike the device chooser, this dialog accepts with an empty list. Accepted alone therefore
    // does not mean a port was chosen; a caller must also look at portName.
    QTest::newRow("OK without a port") << 0 << "ok" << int(QDialog::Accepted) << "";
}

void TestChoosers::portChooserAnswers()
{
    QFETCH(int, portCount);
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QString, portName);
    // mid() cuts the list to the first portCount ports: 2 keeps both, 0 gives an empty list.
    const QList<OrqPortInfo> ports = portsOf({{"COM3", "FTDI"}, {"COM7", "Silicon Labs"}}).mid(0, portCount);
    COMDialog dialog(nullptr, ports);
    dialog.show();
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    answer(dialog, how, buttons->button(QDialogButtonBox::Ok), buttons->button(QDialogButtonBox::Cancel));
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.portName, portName);
    // Every answer in the table closes this dialog, so no stillOpen column is needed.
    QVERIFY(!dialog.isVisible());
}

void TestChoosers::portChooserToolTipFollowsCurrent()
{
    COMDialog dialog(nullptr, portsOf({{"COM3", "FTDI"}, {"COM7", "Silicon Labs"}}));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_COMPortList"));
    QCOMPARE(combo->toolTip(), QStringLiteral("Silicon Labs"));
    // Changing the current entry in code must update the tool tip just as the preselection did.
    combo->setCurrentText(QStringLiteral("COM3"));
    QCOMPARE(combo->toolTip(), QStringLiteral("FTDI"));
    // Ok takes the entry that is current now, COM3, and not the preselected COM7.
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.portName, QStringLiteral("COM3"));
}

void TestChoosers::portChooserListsThePortLayer()
{
    // The ports must exist before the dialog is built, since the dialog gets no list here and has
    // to find them itself.
    EmulatedPorts ports;
    // Added as 11, 2, 5 but expected as 2, 5, 11, so the order is by number; sorting the names as
    // text would put COM11 first. The dead link is expected in the list as well.
    QVERIFY(ports.add(11, 115200) && ports.add(2, 115200) && ports.addDeadLink(5));
    COMDialog dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_COMPortList"));
    // Pseudo-terminals have no manufacturer.
    QCOMPARE(items(combo), QStringList({"COM2", "COM5", "COM11"}));
    // No port has a maker, so none is preferred and the first entry is current.
    QCOMPARE(combo->currentText(), QStringLiteral("COM2"));
    QCOMPARE(combo->toolTip(), QString());
}

// The include below is needed because a Q_OBJECT class defined in a .cpp file gets its meta-object
// code in the matching .moc file.
ORQ_REGISTER_TEST(TestChoosers)
#include "test_choosers.moc"
