#pragma once
// Player preferences and small saved values: ints, floats and strings by key,
// held in memory and backed by SQLite. Changes are collected and written in one
// transaction by Commit(), which the frame loop runs at the end of every frame in
// which something changed, and on pause and quit. Reading a key stored with
// another type gives the default.
//
// A damaged or foreign file is moved aside (never deleted) and a fresh store is
// started. A file that cannot be written for now (disk full, read-only) is left
// as it is: the store says so once, keeps every change in memory, tries again
// every few frames and at each commit point, and writes them all once it can.
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"

namespace engine {

class KeyValueStore : public EngineModule {
 public:
  static constexpr const char* kDefaultFileName = "prefs.sqlite";

  KeyValueStore();
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens or creates the store file and loads it, replacing what is held in
  // memory. Returns false when the file cannot be written for now; the store
  // then starts with what could be read and keeps trying.
  bool Open(const std::filesystem::path& file);
  // Commits, closes the file and empties the store.
  void Close();
  // True while changes reach a file.
  bool IsPersistent() const;
  const std::filesystem::path& Path() const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string def = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending changes now in one transaction (opening the file first
  // if it could not be opened before). Returns false when they could not be
  // written; they then stay pending (or, on a store never opened, are dropped).
  bool Commit();
  void Save() { Commit(); }
  bool HasPendingChanges() const;

  // The store the game reads; installed by the Engine.
  static KeyValueStore* Instance();
  static void SetInstance(KeyValueStore* store);

  void OnFrameEnd() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
