#pragma once
// The settings assets' reader is the engine's JSON reader; these names stay
// for the code that still spells them so.
#include "engine/storage/JsonReader.h"

namespace game {

using SettingsReader = engine::JsonReader;
using SettingsError = engine::JsonError;

}  // namespace game
