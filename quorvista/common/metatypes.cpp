#include "metatypes.h"

#include "mainwindowtypes.h"
#include "recheader.h"
#include "targetlist.h"

void registerQuorvistaMetaTypes()
{
    static const bool registered = [] {
        // Sensor records, by value in the frame and report signals.
        qRegisterMetaType<ORQ7318_Identification_kt>("ORQ7318_Identification_kt");
        qRegisterMetaType<ORQ7318_PointCloud_kt>("ORQ7318_PointCloud_kt");
        qRegisterMetaType<ORQ7318_RangeProfile_kt>("ORQ7318_RangeProfile_kt");
        qRegisterMetaType<ORQ7318_PointCloudFilterParm_kt>("ORQ7318_PointCloudFilterParm_kt");
        // The library's number types, as they are spelled in signal signatures.
        qRegisterMetaType<ORQ7318_Result_kt>("ORQ7318_Result_kt");
        qRegisterMetaType<ORQ7318_Baudrate_kt>("ORQ7318_Baudrate_kt");
        qRegisterMetaType<ORQ7318_ModulationScheme_kt>("ORQ7318_ModulationScheme_kt");
        qRegisterMetaType<float32_kt>("float32_kt");
        qRegisterMetaType<uint32_kt>("uint32_kt");
        qRegisterMetaType<uint8_kt>("uint8_kt");
        // The readers' own signal types and the recording header.
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<float32_t>("float32_t");
        qRegisterMetaType<interface_t>("interface_t");
        qRegisterMetaType<ORQ7318_ThldDetParam_kt>("ORQ7318_ThldDetParam_kt");
        qRegisterMetaType<ORQ7318_HighFreqEstParam_kt>("ORQ7318_HighFreqEstParam_kt");
        qRegisterMetaType<recHeader_t>("recHeader_t");
        // Radar view records.
        qRegisterMetaType<targetList_kt>("targetList_kt");
        qRegisterMetaType<QList<targetList_kt>>("QList<targetList_kt>");
        // The main window's target-list buffer and product codes.
        qRegisterMetaType<WQZ_TargetList_t>("WQZ_TargetList_t");
        qRegisterMetaType<OXX_product_defines_t>("OXX_product_defines_t");
        return true;
    }();
    Q_UNUSED(registered);
}
