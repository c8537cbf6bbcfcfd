#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {
namespace {

KeyValueStore* g_instance = nullptr;

}  // namespace

// While changes cannot be written, frame ends try again only this often; a
// commit asked for by name (save, pause, quit) always tries.
constexpr int kRetryFrames = 30;

struct KeyValueStore::Impl {
  std::filesystem::path path;
  PrefsDatabase db;
  PrefsMap values;
  PrefsKeySet dirty;
  // Entries of `dirty` kept after a commit, so that a key saved in every frame (a
  // counter while the player holds a button) costs no allocation once warm.
  std::vector<PrefsKeySet::node_type> spareKeys;
  bool clearAll = false;
  // Open was called: changes belong in the file, even while it cannot be opened.
  bool backed = false;
  // Set while changes cannot be written (a failed commit, or a file that could
  // not be opened), so a full disk is reported once, not every frame.
  bool failing = false;
  int framesToRetry = 0;

  template <class V>
  const V* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<V>(&it->second);
  }

  void Set(std::string_view key, PrefsValue value) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), std::move(value)).first;
    } else if (it->second == value) {
      return;
    } else {
      it->second = std::move(value);
    }
    MarkDirty(it->first);
  }

  void MarkDirty(const std::string& key) {
    if (dirty.contains(key)) return;
    if (spareKeys.empty()) {
      dirty.insert(key);
      return;
    }
    PrefsKeySet::node_type node = std::move(spareKeys.back());
    spareKeys.pop_back();
    node.value().assign(key);
    dirty.insert(std::move(node));
  }

  void ClearDirty() {
    while (!dirty.empty()) spareKeys.push_back(dirty.extract(dirty.begin()));
  }

  // Opens the file, moving a damaged one aside for a fresh store, and puts
  // what it holds under the changes made here meanwhile. False with *problem
  // set when it cannot be written now; what could be read is still taken.
  bool Connect(std::string* problem) {
    PrefsMap stored;
    std::string reason;
    PrefsDatabase::OpenStatus status = db.Open(path, &stored, &reason);
    if (status == PrefsDatabase::OpenStatus::kDamaged) {
      std::string moveError;
      std::filesystem::path aside = PrefsDatabase::MoveAside(path, &moveError);
      if (aside.empty()) {
        *problem = fmt::format("{} is damaged ({}) and cannot be moved aside ({})", path.string(),
                               reason, moveError);
        return false;
      }
      log::Error("KeyValueStore: {} is damaged ({}); moved it to {} and started a fresh store",
                 path.string(), reason, aside.string());
      status = db.Open(path, &stored, &reason);
    }
    Merge(std::move(stored), status == PrefsDatabase::OpenStatus::kOk);
    if (status != PrefsDatabase::OpenStatus::kOk) {
      *problem = fmt::format("cannot open {} ({})", path.string(), reason);
      return false;
    }
    return true;
  }

  // Keys changed here keep their value (or stay deleted); the others take the
  // file's. When `whole` (the file is open, not just partly read), values it
  // lacks are written to it with the next commit.
  void Merge(PrefsMap stored, bool whole) {
    if (clearAll) return;
    if (whole)
      for (auto& [key, value] : values)
        if (!stored.contains(key)) MarkDirty(key);
    for (auto& [key, value] : stored)
      if (!dirty.contains(key)) values[key] = std::move(value);
  }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() {
  Close();
  if (g_instance == this) g_instance = nullptr;
}

bool KeyValueStore::Open(const std::filesystem::path& file) {
  Close();
  Impl& s = *impl_;
  s.path = file;
  s.backed = true;
  std::string problem;
  if (!s.Connect(&problem)) {
    log::Error("KeyValueStore: {}; keeping changes in memory until they can be saved", problem);
    s.failing = true;
    s.framesToRetry = kRetryFrames;
    return false;
  }
  log::Debug("KeyValueStore: opened {} with {} keys", file.string(), s.values.size());
  return true;
}

void KeyValueStore::Close() {
  Commit();
  Impl& s = *impl_;
  s.db.Close();
  s.values.clear();
  s.ClearDirty();
  s.clearAll = false;
  s.backed = false;
  s.failing = false;
}

bool KeyValueStore::IsPersistent() const {
  return impl_->db.IsOpen();
}

const std::filesystem::path& KeyValueStore::Path() const {
  return impl_->path;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  impl_->Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which would then fail every commit.
  if (std::isnan(value)) {
    log::Warn("KeyValueStore: SetFloat('{}') with NaN ignored", key);
    return;
  }
  impl_->Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : def;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return impl_->values.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  Impl& s = *impl_;
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.MarkDirty(it->first);
  s.values.erase(it);
}

void KeyValueStore::DeleteAll() {
  Impl& s = *impl_;
  s.values.clear();
  s.ClearDirty();
  s.clearAll = true;
}

bool KeyValueStore::HasPendingChanges() const {
  return !impl_->dirty.empty() || impl_->clearAll;
}

bool KeyValueStore::Commit() {
  Impl& s = *impl_;
  if (!HasPendingChanges()) return true;
  if (!s.backed) {
    // Never opened on a file (or closed): a store in memory by design.
    s.ClearDirty();
    s.clearAll = false;
    return false;
  }
  s.framesToRetry = kRetryFrames;
  std::string error;
  // Already said why when it started failing; the changes stay pending.
  if (!s.db.IsOpen() && !s.Connect(&error)) return false;
  if (!s.db.Write(s.clearAll, s.dirty, s.values, &error)) {
    if (!s.failing) {
      log::Error("KeyValueStore: cannot save changes to {} ({}); keeping them for the next try",
                 s.path.string(), error);
    }
    s.failing = true;
    return false;
  }
  if (s.failing) log::Info("KeyValueStore: changes saved to {} again", s.path.string());
  s.failing = false;
  s.ClearDirty();
  s.clearAll = false;
  return true;
}

KeyValueStore* KeyValueStore::Instance() {
  return g_instance;
}

void KeyValueStore::SetInstance(KeyValueStore* store) {
  g_instance = store;
}

void KeyValueStore::OnFrameEnd() {
  if (!HasPendingChanges()) return;
  if (impl_->failing && --impl_->framesToRetry > 0) return;
  Commit();
}

void KeyValueStore::OnPause(bool paused) {
  if (paused) Commit();
}

void KeyValueStore::OnQuit() {
  Commit();
}

}  // namespace engine
