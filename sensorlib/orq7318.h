// Public API of the ORQ7318 sensor protocol library.
//
// Every record below is a wire image: packed, little-endian, exactly the
// payload of a sensor request or reply. Every function returns an
// ORQ7318_Result_kt (0 = success) and never throws.
#ifndef ORQ7318_H
#define ORQ7318_H

#include <cstdint>

typedef float    float32_kt;
typedef uint8_t  uint8_kt;
typedef uint16_t uint16_kt;
typedef uint32_t uint32_kt;
typedef uint64_t uint64_kt;
typedef int8_t   sint8_kt;
typedef int16_t  sint16_kt;
typedef int32_t  sint32_kt;

static_assert(sizeof(float32_kt) == 4, "float32_kt must be 32 bits");

typedef int32_t  ORQ7318_Result_kt;
typedef uint32_t ORQ7318_Baudrate_kt;
typedef uint32_t ORQ7318_ModulationScheme_kt;

// Result codes. The sensor's own error codes from error replies pass through
// unchanged and are not listed.
enum : ORQ7318_Result_kt {
    ORQ7318_OK                    = 0,
    ORQ7318_ERR_PORT_OPEN         = 256,
    ORQ7318_ERR_NO_PORT           = 257,
    ORQ7318_ERR_BAUDRATE          = 258,
    ORQ7318_ERR_WRITE             = 259,
    ORQ7318_ERR_TIMEOUT           = 260,
    ORQ7318_ERR_OVERFLOW          = 267,
    ORQ7318_ERR_LENGTH            = 272,
    ORQ7318_ERR_NULL_BUFFER       = 273,
    ORQ7318_ERR_ENCODE            = 274,
    ORQ7318_ERR_MALFORMED         = 275,
    ORQ7318_ERR_REQUEST_PAYLOAD   = 276,
    ORQ7318_ERR_ECHO_LOW          = 277,
    ORQ7318_ERR_ECHO_HIGH         = 278,
    ORQ7318_ERR_ERROR_REPLY       = 282,
    ORQ7318_ERR_FW_MEMORY         = 1024,
    ORQ7318_ERR_FW_NO_UPDATE_ACK  = 1025,
    ORQ7318_ERR_FW_NO_XMODEM      = 1026,
    ORQ7318_ERR_FW_NO_COMPLETE    = 1027,
    ORQ7318_ERR_FW_FILE_OPEN      = 1028,
    ORQ7318_ERR_FW_FILE_READ      = 1029,
    ORQ7318_ERR_FW_FILE_SIZE      = 1030,
    ORQ7318_ERR_FW_FILE_CRC       = 1031,
    ORQ7318_ERR_FW_VERSION        = 1032,
    ORQ7318_ERR_FW_CANCELLED      = 1034,
    ORQ7318_ERR_FW_NO_ANSWER      = 1035,
    ORQ7318_ERR_FW_UNKNOWN_CMD    = 1036,
    ORQ7318_ERR_POINTCLOUD_LENGTH = 1037,
    ORQ7318_ERR_MATRIX_REQUEST    = 4097,
    ORQ7318_ERR_MATRIX_BULK       = 4098,
    ORQ7318_ERR_MATRIX_ROW        = 4099,
    ORQ7318_ERR_CAPTURE_HEAD      = 4101,
    ORQ7318_ERR_CAPTURE_LENGTH    = 4102,
    ORQ7318_ERR_CAPTURE_ORDER     = 4103,
    ORQ7318_ERR_05D4_LENGTH       = 4104
};

#pragma pack(push, 1)

typedef struct {
    uint16_kt ui16_major;
    uint16_kt ui16_minor;
    uint16_kt ui16_minorDigits;
} ORQ7318_Version_kt;

typedef struct {
    uint32_kt          ui32_productCode;
    uint32_kt          ui32_serialNumber;
    uint32_kt          ui32_dmcCode;
    uint32_kt          ui32_die[4];
    uint8_kt           ui8_spare[16];
    ORQ7318_Version_kt firmwareVersion;
    ORQ7318_Version_kt bootloaderVersion;
    ORQ7318_Version_kt spareVersion;
} ORQ7318_Identification_kt;

typedef struct {
    float32_kt f32_range_m;
    float32_kt f32_velocity_mps;
    uint8_kt   ui8_power_dB;
    uint8_kt   ui8_snr_dB;
    sint8_kt   si8_rcs_dBm2;
    uint8_kt   ui8_confidence;
} ORQ7318_Point_kt;

enum { ORQ7318_MAX_POINTS = 100, ORQ7318_SHORT_POINTS = 10 };

typedef struct {
    uint64_kt        ui64_timeStamp_us;
    uint16_kt        ui16_nrOfPoints;
    uint16_kt        ui16_cycleId;
    uint16_kt        ui16_modulationScheme;
    uint8_kt         ui8_reserved;
    uint8_kt         ui8_regulationMode;
    float32_kt       f32_velocityInterval_mps;
    float32_kt       f32_reserved1_rad;
    float32_kt       f32_reserved2;
    ORQ7318_Point_kt points[ORQ7318_MAX_POINTS];
} ORQ7318_PointCloud_kt;

enum { ORQ7318_RANGE_BINS = 256 };

typedef struct {
    float32_kt f32_minDist_m;
    float32_kt f32_maxDist_m;
    uint8_kt   ui8_rangeProfile_dB[ORQ7318_RANGE_BINS];
} ORQ7318_RangeProfile_kt;

typedef struct {
    uint16_kt ui16_rangeMin_mm;
    uint16_kt ui16_rangeMax_mm;
    sint16_kt si16_velocityMin_mmps;
    sint16_kt si16_velocityMax_mmps;
    uint16_kt ui16_singleTargetFilterType;
    uint8_kt  ui8_minMaxFilterEnable;
    uint8_kt  ui8_singleTargetFilterEnable;
} ORQ7318_PointCloudFilterParm_kt;

typedef struct {
    sint16_kt si16_tempRx0;
    sint16_kt si16_tempRx1;
    sint16_kt si16_tempRx2;
    sint16_kt si16_tempRx3;
    sint16_kt si16_tempTx0;
    sint16_kt si16_tempTx1;
    sint16_kt si16_tempTx2;
    sint16_kt si16_tempPm;
    sint16_kt si16_tempDig0;
    sint16_kt si16_tempDig1;
} ORQ7318_RfTemperature_kt;

typedef struct {
    sint32_kt si32_errorCategory;
    sint32_kt si32_errorCode;
    uint32_kt ui32_timeStamp_s;
} ORQ7318_ErrorEntry_kt;

enum { ORQ7318_MAX_ERROR_ENTRIES = 32 };

typedef struct {
    ORQ7318_ErrorEntry_kt entries[ORQ7318_MAX_ERROR_ENTRIES];
    sint32_kt             si32_nrOfEntries;
} ORQ7318_ErrorHandlingTable_kt;

#pragma pack(pop)

static_assert(sizeof(ORQ7318_Version_kt) == 6, "wire size");
static_assert(sizeof(ORQ7318_Identification_kt) == 62, "wire size");
static_assert(sizeof(ORQ7318_Point_kt) == 12, "wire size");
static_assert(sizeof(ORQ7318_PointCloud_kt) == 1228, "wire size");
static_assert(sizeof(ORQ7318_RangeProfile_kt) == 264, "wire size");
static_assert(sizeof(ORQ7318_PointCloudFilterParm_kt) == 12, "wire size");
static_assert(sizeof(ORQ7318_RfTemperature_kt) == 20, "wire size");
static_assert(sizeof(ORQ7318_ErrorHandlingTable_kt) == 388, "wire size");

// The records are copied as raw bytes; that is only right on a little-endian host.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the wire images assume a little-endian host"
#endif

enum { ORQ7318_FRAME_PAIR_SIZE = sizeof(ORQ7318_PointCloud_kt) + sizeof(ORQ7318_RangeProfile_kt) };
static_assert(ORQ7318_FRAME_PAIR_SIZE == 1492, "frame pair");

// Opens "COM<comPort>" at baudRate; binds the payload buffers first.
ORQ7318_Result_kt ORQ7318_Init(uint8_kt comPort, ORQ7318_Baudrate_kt baudRate);
ORQ7318_Result_kt ORQ7318_deInit();

// Sensor commands.
ORQ7318_Result_kt ORQ7318_get_identification(ORQ7318_Identification_kt *identification);
ORQ7318_Result_kt ORQ7318_write_startBootloader();
ORQ7318_Result_kt ORQ7318_get_rfTemperature(ORQ7318_RfTemperature_kt *temperature);
ORQ7318_Result_kt ORQ7318_get_errorHandlingTable(ORQ7318_ErrorHandlingTable_kt *table);
ORQ7318_Result_kt ORQ7318_set_baudRate(ORQ7318_Baudrate_kt baudRate);
ORQ7318_Result_kt ORQ7318_get_baudRate(ORQ7318_Baudrate_kt *baudRate);
ORQ7318_Result_kt ORQ7318_write_applicationSettings();
ORQ7318_Result_kt ORQ7318_get_RangeProfile(ORQ7318_RangeProfile_kt *rangeProfile);
ORQ7318_Result_kt ORQ7318_get_PointCloud(ORQ7318_PointCloud_kt *pointCloud);
ORQ7318_Result_kt ORQ7318_write_applicationFactoryDefaultSettings();
ORQ7318_Result_kt ORQ7318_set_PointCloudFilterParameter(ORQ7318_PointCloudFilterParm_kt parameter);
ORQ7318_Result_kt ORQ7318_get_PointCloudFilterParameter(ORQ7318_PointCloudFilterParm_kt *parameter);

#endif
