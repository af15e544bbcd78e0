/*
 * Builds the widget form that the parameter tests write out and read back, and offers a helper
 * that reads a file's pairs without a form. Each widget gets its object name from named(), which
 * also puts it into its parent's layout. Widgets in the two group boxes are children of the box,
 * so a search of the form has to go down a level to find them.
 */
#include "paramform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace {
// Creates a child of the given type. The parent owns it, so the form's raw pointers need no
// delete.
template <typename W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}
} // namespace

paramForm::paramForm()
{
    // The layout has to exist before the first named() call, which adds a widget only if the
    // parent already has one.
    new QVBoxLayout(this);
    spinCount = named<QSpinBox>(this, "spinCount");
    spinCount->setRange(-100, 100);
    doubleGain = named<QDoubleSpinBox>(this, "doubleGain");
    doubleGain->setRange(-10, 10);
    doubleGain->setDecimals(4);
    comboMode = named<QComboBox>(this, "comboMode");
    comboMode->addItems({"slow", "fast", "burst"});
    // Stays without items, so it has no current index to speak of (-1).
    comboEmpty = named<QComboBox>(this, "comboEmpty");
    checkFilter = named<QCheckBox>(this, "checkFilter");
    sliderLevel = named<QSlider>(this, "sliderLevel");
    sliderLevel->setRange(0, 100);
    labelUnit = named<QLabel>(this, "labelUnit");
    radioNear = named<QRadioButton>(this, "radioNear");
    radioFar = named<QRadioButton>(this, "radioFar");
    radioNear->setChecked(true);
    editName = named<QLineEdit>(this, "editName");
    editEmpty = named<QLineEdit>(this, "editEmpty");

    groupCheckable = named<QGroupBox>(this, "groupCheckable");
    groupCheckable->setCheckable(true);
    groupCheckable->setChecked(true);
    new QVBoxLayout(groupCheckable);
    spinInner = named<QSpinBox>(groupCheckable, "spinInner");

    groupPlain = named<QGroupBox>(this, "groupPlain");
    new QVBoxLayout(groupPlain);
    editInner = named<QLineEdit>(groupPlain, "editInner");
    // An empty object name, for the case of a widget that no id may reach.
    spinUnnamed = named<QSpinBox>(groupPlain, "");
}

void paramForm::setSample()
{
    spinCount->setValue(-3);
    spinInner->setValue(7);
    spinUnnamed->setValue(5);
    doubleGain->setValue(1.5);
    // Index 2 is "burst", the last of the three items.
    comboMode->setCurrentIndex(2);
    checkFilter->setChecked(true);
    sliderLevel->setValue(40);
    labelUnit->setText("m/s");
    // Radio buttons of one parent exclude each other, so this also unchecks radioNear.
    radioFar->setChecked(true);
    // Holds characters that XML must escape.
    editName->setText("front & <left>");
    editInner->setText("x");
    groupCheckable->setChecked(false);
}

ParameterList pairsInFile(const QString &path)
{
    QFile file(path);
    QXmlStreamReader reader;
    ParameterList pairs;
    // The marker pair keeps an unreadable file apart from one that was read but has no pairs,
    // which gives an empty list.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !paramfile::read(file, reader, &pairs))
        return {{"<unreadable>", ""}};
    return pairs;
}
