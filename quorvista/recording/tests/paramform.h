// A form with every widget type the parameter files know, some nested in
// group boxes, some without a name, for the writer and reader tests.
#ifndef PARAMFORM_H
#define PARAMFORM_H

#include "paramfile.h"

#include <QWidget>
#include <QtTest>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

class paramForm : public QWidget
{
public:
    // Every value at its default (zero, unchecked, empty), but the group
    // box checked and the first radio button chosen.
    paramForm();
    // Gives every widget a value off its default.
    void setSample();

    QSpinBox *spinCount, *spinInner, *spinUnnamed;
    QDoubleSpinBox *doubleGain;
    QComboBox *comboMode, *comboEmpty;
    QCheckBox *checkFilter;
    QSlider *sliderLevel;
    QLabel *labelUnit;
    QRadioButton *radioNear, *radioFar;
    QLineEdit *editName, *editEmpty, *editInner;
    QGroupBox *groupCheckable, *groupPlain;
};

// The pairs a file holds, read back; {"<unreadable>", ""} when it holds none.
ParameterList pairsInFile(const QString &path);

// Failed comparisons show the pairs.
namespace QTest {
template <>
inline char *toString(const ParameterList &pairs)
{
    QStringList texts;
    for (const ParameterPair &pair : pairs)
        texts << QString("(%1, %2)").arg(pair.first, pair.second);
    return qstrdup(texts.join(", ").toUtf8().constData());
}
} // namespace QTest

#endif
