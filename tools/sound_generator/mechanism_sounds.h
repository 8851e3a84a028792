#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The level mechanisms. One-shots:
Signal ButtonPress();
Signal LeverPull();
Signal ElevatorDoors();
Signal ElevatorBell();

/// One-second loops played while a mechanism moves; every component repeats a whole number of
/// times a second and filters wrap round, so each joins itself without a click.
Signal LiftMotor();
Signal PlatformRumble();
Signal BridgeCreak();
Signal ElevatorHum();

}  // namespace cr::sound
