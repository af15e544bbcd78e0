#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "quorvistaversion.h"

#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QTransform>

AboutDialog::AboutDialog(QWidget *parent)
    : QWidget(nullptr)
    , ui(new Ui::AboutDialog)
{
    Q_UNUSED(parent);
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/Korvanex_Stripes.ico")));

    // The logo is not among our pictures; the label then stays empty.
    QPixmap logo(QStringLiteral(":/icons/Logo tRUV cmyk__ohne_Schatten.png"));
    if (!logo.isNull())
        logo = logo.transformed(QTransform().rotate(-90), Qt::SmoothTransformation)
                   .scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ui->tRUV_Label->setPixmap(logo);

    titleText = QStringLiteral("<h2> ORQ Quorvista </h2><hr /><p>");
    infoText = QStringLiteral("<table><tr><td>GUI Version</td><td>%1</td></tr></table></p>"
                              "<p>This program comes without any warranty,<br />"
                              "to the extent permitted by law: not even that<br />"
                              "it is fit for a particular purpose.</p>")
                   .arg(QString::number(quorvistaVersion, 'f', quorvistaVersionDecimals));
    ui->text_label->setTextFormat(Qt::RichText);
    ui->text_label->setText(titleText + infoText);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Takes its final size now, so that it can be centred before it is shown.
    layout()->activate();
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

void AboutDialog::on_closeButton_clicked()
{
    close();
}

void AboutDialog::on_pushButtonFirmwareUpdate_clicked()
{
    // The firmware entry, its port chooser included, runs inside the emit.
    ui->pushButtonFirmwareUpdate->setEnabled(false);
    close();
    emit signalFirmwareUpdate();
    ui->pushButtonFirmwareUpdate->setEnabled(true);
}
