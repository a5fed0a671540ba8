// Names of the settings profile: the file in the current directory, the application, the keys.
#pragma once

inline constexpr const char* profileFileName = "VELOX.INI";
inline constexpr const char* profileApplication = "VELOX";
inline constexpr const char* keySaveOnExit = "ENDESAVE";
inline constexpr const char* keyWindowX = "WINDOWX";
inline constexpr const char* keyWindowY = "WINDOWY";
inline constexpr const char* keyWindowCX = "WINDOWCX";
inline constexpr const char* keyWindowCY = "WINDOWCY";
inline constexpr const char* keyRecentFile1 = "DATEI1";
inline constexpr const char* keyRecentFile2 = "DATEI2";
inline constexpr const char* keyRecentFile3 = "DATEI3";
