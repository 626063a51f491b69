#pragma once
// What downloaded game-logic code receives when it is loaded. The code is a shared
// object linked dynamically against kovra_engine and kovra_shell (never statically:
// a second copy would duplicate every singleton and registry) that exports
//
//   extern "C" int KovraGameLogicEntry(Engine::GameLogicHost* host, int abiVersion);
//
// The entry checks abiVersion against kGameLogicAbiVersion, registers its component
// types with host->registry and returns 0; anything else is a failed load.
namespace Engine {

class Runtime;
class ComponentRegistry;

inline constexpr int kGameLogicAbiVersion = 1;
inline constexpr const char* kGameLogicEntryName = "KovraGameLogicEntry";

struct GameLogicHost {
    Runtime* runtime;
    ComponentRegistry* registry;
};

using GameLogicEntry = int (*)(GameLogicHost* host, int abiVersion);

}  // namespace Engine
