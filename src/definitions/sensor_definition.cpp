#include "definitions/sensor_definition.h"

// Meters and charts take a definition by plain assignment: the record stays
// trivially copyable, so a copy is always the whole record.
static_assert(std::is_trivially_copyable_v<movrant::SensorDefinition>);
