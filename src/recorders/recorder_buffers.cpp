#include "recorders/recorder_buffers.h"
