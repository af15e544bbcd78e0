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

// The <cstdint> types have exact widths by definition; float has none, so its size is checked here
// before the records rely on it.
static_assert(sizeof(float32_kt) == 4, "float32_kt must be 32 bits");

// Signed, while the sensor's codes arrive as unsigned 32-bit words: one above 0x7FFFFFFF turns
// negative. Compare with ORQ7318_OK instead of testing for values above 0.
typedef int32_t  ORQ7318_Result_kt;
typedef uint32_t ORQ7318_Baudrate_kt;
typedef uint32_t ORQ7318_ModulationScheme_kt;

// Result codes. The sensor's own error codes from error replies pass through
// unchanged and are not listed.
enum : ORQ7318_Result_kt {
    // The one success value. Since sensor codes share this number space, a sensor code of 256
    // would read the same as ORQ7318_ERR_PORT_OPEN.
    ORQ7318_OK                    = 0,
    ORQ7318_ERR_PORT_OPEN         = 256,
    ORQ7318_ERR_NO_PORT           = 257,
    ORQ7318_ERR_BAUDRATE          = 258,
    ORQ7318_ERR_WRITE             = 259,
    ORQ7318_ERR_TIMEOUT           = 260,
    ORQ7318_ERR_OVERFLOW          = 267,
    ORQ7318_ERR_LENGTH            = 272,
    // The readers of long answers return this for a null output pointer before they send anything
    // to the sensor.
    ORQ7318_ERR_NULL_BUFFER       = 273,
    ORQ7318_ERR_ENCODE            = 274,
    // In the stream readers this means the frame declared the expected length but then failed to
    // decode.
    ORQ7318_ERR_MALFORMED         = 275,
    ORQ7318_ERR_REQUEST_PAYLOAD   = 276,
    // The low command byte is compared first, so a reply that differs in both bytes reports this
    // code and not ORQ7318_ERR_ECHO_HIGH. For command 0x07D4 the low byte is 0xD4 and the high
    // byte 0x07.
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
    // Covers a matrix request that could not be encoded or written, and an answer whose first 15
    // bytes are no acknowledge without payload.
    ORQ7318_ERR_MATRIX_REQUEST    = 4097,
    // Also returned when the receive area of 266511 bytes cannot be allocated; the request has not
    // been sent in that case.
    ORQ7318_ERR_MATRIX_BULK       = 4098,
    // A row frame declared a payload length other than 1026 bytes.
    ORQ7318_ERR_MATRIX_ROW        = 4099,
    // Gathers the failures before the data frames are read: a failed exchange, a head that is not
    // 4 bytes long, a count or frame length out of bounds, and a receive area that cannot be
    // allocated. The exchange's own code is not passed on.
    ORQ7318_ERR_CAPTURE_HEAD      = 4101,
    // A data frame's length field differs from the frame length that the head announced.
    ORQ7318_ERR_CAPTURE_LENGTH    = 4102,
    // A data frame carries a number that is not above the announced count and yet differs from its
    // position, which starts at 0. Frames with a number above the count are skipped instead.
    ORQ7318_ERR_CAPTURE_ORDER     = 4103,
    ORQ7318_ERR_05D4_LENGTH       = 4104
};

#pragma pack(push, 1)

typedef struct {
    uint16_kt ui16_major;
    uint16_kt ui16_minor;
    // Number of digits the minor part is written with. Minor 5 alone cannot tell 1.5 from 1.005;
    // with 3 digits orqFormatVersion pads it to 1.005.
    uint16_kt ui16_minorDigits;
} ORQ7318_Version_kt;

// The fields add up to 12 + 16 + 16 + 3 * 6 = 62 bytes. Without the packing, the alignment of the
// 32-bit members would round this up to 64 and break the wire size.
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
    // Signed, unlike the bytes around it: 0xF6 means -10 here but would be 246 in the neighbouring
    // fields.
    sint8_kt   si8_rcs_dBm2;
    uint8_kt   ui8_confidence;
} ORQ7318_Point_kt;

enum { ORQ7318_MAX_POINTS = 100, ORQ7318_SHORT_POINTS = 10 };

typedef struct {
    uint64_kt        ui64_timeStamp_us;
    // Nothing in the type holds this 16-bit count to the 100 slots of points, so a loop over the
    // points needs ORQ7318_MAX_POINTS as its upper bound too.
    uint16_kt        ui16_nrOfPoints;
    uint16_kt        ui16_cycleId;
    uint16_kt        ui16_modulationScheme;
    uint8_kt         ui8_reserved;
    uint8_kt         ui8_regulationMode;
    float32_kt       f32_velocityInterval_mps;
    float32_kt       f32_reserved1_rad;
    float32_kt       f32_reserved2;
    // The array has a fixed size whatever the count says: 28 bytes of header and 100 * 12 bytes of
    // points make the 1228 bytes of the record.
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
    // The count follows the entries, at offset 32 * 12 = 384, so it can only be read once the full
    // table is there. It is signed: a loop bound needs checking against both 0 and
    // ORQ7318_MAX_ERROR_ENTRIES.
    sint32_kt             si32_nrOfEntries;
} ORQ7318_ErrorHandlingTable_kt;

#pragma pack(pop)

// A new field, a changed type or lost packing would shift the bytes behind it; these checks stop
// the build instead of letting the records drift from the wire format.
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

// A point cloud of 1228 bytes and a range profile of 264 bytes with no gap between them.
enum { ORQ7318_FRAME_PAIR_SIZE = sizeof(ORQ7318_PointCloud_kt) + sizeof(ORQ7318_RangeProfile_kt) };
static_assert(ORQ7318_FRAME_PAIR_SIZE == 1492, "frame pair");

// Opens "COM<comPort>" at baudRate; binds the payload buffers first.
ORQ7318_Result_kt ORQ7318_Init(uint8_kt comPort, ORQ7318_Baudrate_kt baudRate);
// The result is always ORQ7318_OK. The payload buffers stay bound to the static arrays; the next
// ORQ7318_Init binds them again and resets their lengths.
ORQ7318_Result_kt ORQ7318_deInit();

// Sensor commands.
ORQ7318_Result_kt ORQ7318_get_identification(ORQ7318_Identification_kt *identification);
ORQ7318_Result_kt ORQ7318_write_startBootloader();
ORQ7318_Result_kt ORQ7318_update_firmware(const char *path); // narrates on stdout/stderr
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

// ---------------------------------------------------------------------------
// Extended commands and the readers of long answers.
// ---------------------------------------------------------------------------

#pragma pack(push, 1)

// Carried unchanged in both directions; neither program reads the fields.
typedef struct { uint8_kt ui8_bytes[22]; } ORQ7318_ThldDetParam_kt;
typedef struct { uint8_kt ui8_bytes[74]; } ORQ7318_HighFreqEstParam_kt;

// Byte blocks of the commands without callers, named by their size.
typedef struct { uint8_kt ui8_bytes[6]; } ORQ7318_Block6_kt;
typedef struct { uint8_kt ui8_bytes[11]; } ORQ7318_Block11_kt;
typedef struct { uint8_kt ui8_bytes[12]; } ORQ7318_Block12_kt;
typedef struct { uint8_kt ui8_bytes[26]; } ORQ7318_Block26_kt;
typedef struct { uint8_kt ui8_bytes[32]; } ORQ7318_Block32_kt;
typedef struct { uint8_kt ui8_bytes[67]; } ORQ7318_Block67_kt;
typedef struct { uint8_kt ui8_bytes[70]; } ORQ7318_Block70_kt;
typedef struct { uint8_kt ui8_bytes[115]; } ORQ7318_Block115_kt;
// Three of these in a row, 360 bytes, are what ORQ7318_get_records0DD6 fills.
typedef struct { uint8_kt ui8_bytes[120]; } ORQ7318_Block120_kt;
typedef struct { uint8_kt ui8_bytes[750]; } ORQ7318_Block750_kt;
typedef struct { uint8_kt ui8_bytes[2048]; } ORQ7318_Block2048_kt;
typedef struct { uint8_kt ui8_bytes[2128]; } ORQ7318_Block2128_kt;

#pragma pack(pop)

// These two names do not tell the size as the block names do, so it is pinned here. Byte arrays
// need no padding, with or without the packing.
static_assert(sizeof(ORQ7318_ThldDetParam_kt) == 22, "wire size");
static_assert(sizeof(ORQ7318_HighFreqEstParam_kt) == 74, "wire size");

enum {
    ORQ7318_LIST16D4_SHORT_SIZE = 238,     // short form of 0x16D4, copied as a prefix
    ORQ7318_MATRIX_SIDE = 256,             // 0x01D4: 256 x 256 floats, row-major
    // 65,536 floats, or 262,144 bytes: the caller has to provide this many elements, since the
    // reader zeroes them all before it sends the request.
    ORQ7318_MATRIX_VALUES = ORQ7318_MATRIX_SIDE * ORQ7318_MATRIX_SIDE,
    // 262,144 bytes are 131,072 words, plus the two head words. The size word therefore goes up to
    // 262,144 / 1024 = 256. Shorter captures leave zeros behind their data.
    ORQ7318_CAPTURE_WORDS = 131074,        // 0x07D4: two head words and 262,144 data bytes
    ORQ7318_RECORDS0DD6_COUNT = 3
};

ORQ7318_Result_kt ORQ7318_get_rangeOffset(float32_kt *rangeOffset_m);
ORQ7318_Result_kt ORQ7318_set_rangeOffset(float32_kt rangeOffset_m);
ORQ7318_Result_kt VYR_set_ThresholdParameter(ORQ7318_ThldDetParam_kt parameter);
ORQ7318_Result_kt VYR_get_ThresholdParameter(ORQ7318_ThldDetParam_kt *parameter);
ORQ7318_Result_kt VYR_set_HighFreqEstParameter(ORQ7318_HighFreqEstParam_kt parameter);
ORQ7318_Result_kt VYR_get_HighFreqEstParameter(ORQ7318_HighFreqEstParam_kt *parameter);

ORQ7318_Result_kt ORQ7318_write_commandFFD3();
ORQ7318_Result_kt ORQ7318_write_command00D7();
ORQ7318_Result_kt ORQ7318_write_commandFFD7();
ORQ7318_Result_kt ORQ7318_set_param01D7(uint32_kt value);
ORQ7318_Result_kt ORQ7318_get_param01D6(uint32_kt *value);
ORQ7318_Result_kt ORQ7318_get_param02D6(ORQ7318_Block6_kt *block);
ORQ7318_Result_kt ORQ7318_get_param03D6(ORQ7318_Block6_kt *block);
ORQ7318_Result_kt ORQ7318_get_param05D6(ORQ7318_Block32_kt *block);
ORQ7318_Result_kt ORQ7318_set_param06D7(uint32_kt value);
ORQ7318_Result_kt ORQ7318_get_param06D6(uint32_kt *value);
ORQ7318_Result_kt ORQ7318_set_param07D7(uint32_kt value);
// ORQ7318_get_records0DD6 calls this first and drops the value; only a failure matters there, as
// it ends the read-out before any selection is changed.
ORQ7318_Result_kt ORQ7318_get_param07D6(uint32_kt *value);
ORQ7318_Result_kt ORQ7318_set_param00D9(uint32_kt value, uint8_kt flag);
ORQ7318_Result_kt ORQ7318_set_param08D7(uint8_kt value);
ORQ7318_Result_kt ORQ7318_get_param08D6(uint8_kt *value);
ORQ7318_Result_kt ORQ7318_get_param01D8(uint32_kt a, uint32_kt b, uint32_kt c, uint32_kt d, ORQ7318_Block26_kt *block);
// 750 bytes; another length gives 4104 when the reply's address byte is 1, else 272.
ORQ7318_Result_kt ORQ7318_get_param05D4(ORQ7318_Block750_kt *block);
// The setters take the block first and the index second, the getters the other way round.
ORQ7318_Result_kt ORQ7318_set_param0AD5(ORQ7318_Block26_kt block, uint8_kt index);
ORQ7318_Result_kt ORQ7318_get_param0AD4(uint8_kt index, ORQ7318_Block26_kt *block);
ORQ7318_Result_kt ORQ7318_set_param0CD5(ORQ7318_Block115_kt block, uint8_kt index);
ORQ7318_Result_kt ORQ7318_get_param0CD4(uint8_kt index, ORQ7318_Block115_kt *block);
// The index is 32 bits wide for this pair, against 8 bits for the other indexed blocks.
ORQ7318_Result_kt ORQ7318_set_param0CD7(ORQ7318_Block120_kt block, uint32_kt index);
ORQ7318_Result_kt ORQ7318_get_param0CD6(uint32_kt index, ORQ7318_Block120_kt *block);
ORQ7318_Result_kt ORQ7318_set_param0DD5(ORQ7318_Block67_kt block, uint8_kt index);
ORQ7318_Result_kt ORQ7318_get_param0DD4(uint8_kt index, ORQ7318_Block67_kt *block);
// Selects one of the three records that 0x0DD6 reads.
ORQ7318_Result_kt ORQ7318_set_param0ED5(uint8_kt selection);
// The one-byte reply, zero-extended.
ORQ7318_Result_kt ORQ7318_get_param0ED4(uint32_kt *selection);
// The block is passed by value, so a call copies all 2048 bytes; the getter fills the caller's
// block through a pointer.
ORQ7318_Result_kt ORQ7318_set_param0FD7(ORQ7318_Block2048_kt block);
ORQ7318_Result_kt ORQ7318_get_param0FD6(ORQ7318_Block2048_kt *block);
ORQ7318_Result_kt ORQ7318_set_param10D7(uint32_kt value);
ORQ7318_Result_kt ORQ7318_get_param10D6(uint32_kt *value);
ORQ7318_Result_kt ORQ7318_set_param11D5(ORQ7318_Block11_kt block);
ORQ7318_Result_kt ORQ7318_get_param11D4(ORQ7318_Block11_kt *block);
ORQ7318_Result_kt ORQ7318_set_param11D7(uint32_kt value);
ORQ7318_Result_kt ORQ7318_get_param11D6(uint32_kt *value);
ORQ7318_Result_kt ORQ7318_set_param12D5(ORQ7318_Block70_kt block);
ORQ7318_Result_kt ORQ7318_get_param12D4(ORQ7318_Block70_kt *block);
ORQ7318_Result_kt ORQ7318_get_param02D8(ORQ7318_Block12_kt *block);
// 2128 bytes, or a 238-byte short form that overwrites only the first 238;
// another length gives 1037 when the reply's address byte is 1, else 272.
ORQ7318_Result_kt ORQ7318_get_list16D4(ORQ7318_Block2128_kt *list);

// Readers of long answers. Each clears its output first.
// matrix: ORQ7318_MATRIX_VALUES floats, 20 log10(sqrt(v)) of the sensor's values.
ORQ7318_Result_kt ORQ7318_get_matrix01D4(float32_kt *matrix);
// data: ORQ7318_CAPTURE_WORDS words; word 0 = 512, word 1 = data size in KiB, data from word 2.
ORQ7318_Result_kt ORQ7318_get_capture07D4(uint16_kt *data);
// records: ORQ7318_RECORDS0DD6_COUNT records; the sensor's selection is restored afterwards.
ORQ7318_Result_kt ORQ7318_get_records0DD6(ORQ7318_Block120_kt *records);

#endif
