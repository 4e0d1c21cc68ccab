#include "definitions/sensor_definition.h"

// The record is plain data; this unit keeps the target non-empty until the
// reader joins it, and checks at compile time that copies stay whole-record.
static_assert(std::is_trivially_copyable_v<movrant::SensorDefinition>);
