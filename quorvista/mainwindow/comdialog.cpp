/*
 * Fills a combo box with serial ports and keeps the chosen name for the caller. The constructor
 * builds the form, which also connects the slots by name, and then fill() groups the ports by
 * manufacturer and picks a preselection. Changes of the current entry update the tool tip, already
 * while the box is being filled. OK stores the current text in portName; Cancel leaves it empty.
 */
#include "comdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

// The chooser's form, built in code.
class Ui_COMDialog
{
public:
    QGridLayout *gridLayout_2;
    QGridLayout *gridLayout;
    QLabel *label;
    QComboBox *comboBox_COMPortList;
    QDialogButtonBox *buttonBox;

    // The object names are more than labels: connectSlotsByName() matches them to slots such as
    // on_buttonBox_accepted(). It searches the dialog's children, so it has to run after they are
    // created and named.
    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("COMDialog"));
        dialog->resize(174, 79);
        gridLayout_2 = new QGridLayout(dialog);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout = new QGridLayout();
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        gridLayout->addWidget(label, 0, 0);
        comboBox_COMPortList = new QComboBox(dialog);
        comboBox_COMPortList->setObjectName(QStringLiteral("comboBox_COMPortList"));
        gridLayout->addWidget(comboBox_COMPortList, 0, 1);
        gridLayout_2->addLayout(gridLayout, 0, 0);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        gridLayout_2->addWidget(buttonBox, 1, 0);

        dialog->setWindowTitle(QStringLiteral("Serial Port"));
        label->setText(QStringLiteral("Serial Port"));
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }
};

namespace {
const QString preferredMaker = QStringLiteral("Silicon Labs");
}

COMDialog::COMDialog(QWidget *parent)
    : COMDialog(parent, orqListPorts())
{
}

COMDialog::COMDialog(QWidget *parent, const QList<OrqPortInfo> &ports)
    : QDialog(parent), ui(new Ui_COMDialog)
{
    ui->setupUi(this);
    fill(ports);
}

COMDialog::~COMDialog()
{
    // Frees just the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// The hash is completed before the first item is added, because adding it makes it current and
// runs the tool tip slot, which looks the port up there. Example: COM3 (Silicon Labs), COM4
// (other), COM5 (Silicon Labs) give the list COM5, COM3, COM4 with COM3 preselected.
void COMDialog::fill(const QList<OrqPortInfo> &ports)
{
    QStringList makersInOrder;
    for (const OrqPortInfo &port : ports) {
        manufacturerPorts.insert(port.manufacturer, port.name);
        if (!makersInOrder.contains(port.manufacturer))
            makersInOrder.append(port.manufacturer);
    }
    // Without a preferred port the given order is kept and the first entry stays current.
    if (!manufacturerPorts.contains(preferredMaker)) {
        for (const OrqPortInfo &port : ports)
            ui->comboBox_COMPortList->addItem(port.name);
        return;
    }
    // One group per manufacturer, in the order the makers were first listed
    // (a hash's own order changes with its seed); within a group the most
    // recently listed port first.
    for (const QString &maker : makersInOrder)
        ui->comboBox_COMPortList->addItems(manufacturerPorts.values(maker));
    // The last one made current is the first "Silicon Labs" port listed.
    for (const QString &name : manufacturerPorts.values(preferredMaker))
        ui->comboBox_COMPortList->setCurrentText(name);
}

// QDialog::accept() was connected earlier and runs first, so portName is set when exec() returns,
// but not yet when the dialog emits its own accepted().
void COMDialog::on_buttonBox_accepted()
{
    portName = ui->comboBox_COMPortList->currentText();
}

void COMDialog::on_comboBox_COMPortList_currentTextChanged(const QString &text)
{
    // A reverse lookup from port name to manufacturer; a name not in the hash gives an empty tool
    // tip.
    ui->comboBox_COMPortList->setToolTip(manufacturerPorts.key(text));
}
