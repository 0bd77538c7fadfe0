#pragma once

// Everything a model, state or event needs: field tables, strict JSON decoding, ordered
// encoding, the text form and the QML view.
#include "core/models/enum_traits.h"
#include "core/models/json_codec.h"
#include "core/models/qml_view.h"
#include "core/models/record.h"
#include "core/models/record_macros.h"
#include "core/models/text_form.h"
