#include "engine/storage/KeyValueStore.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/PrefsDatabase.h"

namespace engine {
namespace {

KeyValueStore* g_instance = nullptr;

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path path;
  PrefsDatabase db;
  PrefsMap values;
  PrefsKeySet dirty;
  bool clearAll = false;
  // Set while commits fail, so a full disk is reported once, not every frame.
  bool failing = false;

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
    dirty.insert(it->first);
  }

  void MemoryOnly(std::string_view why) {
    log::Error("KeyValueStore: {}; working in memory only, changes will not be kept", why);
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
  std::string reason;
  PrefsDatabase::OpenStatus status = s.db.Open(file, &s.values, &reason);
  if (status == PrefsDatabase::OpenStatus::kDamaged) {
    std::string moveError;
    std::filesystem::path aside = PrefsDatabase::MoveAside(file, &moveError);
    if (aside.empty()) {
      s.MemoryOnly(fmt::format("{} is damaged ({}) and cannot be moved aside ({})", file.string(),
                               reason, moveError));
      return false;
    }
    log::Error("KeyValueStore: {} is damaged ({}); moved it to {} and started a fresh store",
               file.string(), reason, aside.string());
    status = s.db.Open(file, &s.values, &reason);
  }
  if (status != PrefsDatabase::OpenStatus::kOk) {
    s.values.clear();
    s.MemoryOnly(fmt::format("cannot open {} ({})", file.string(), reason));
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
  s.dirty.clear();
  s.clearAll = false;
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
  s.dirty.insert(it->first);
  s.values.erase(it);
}

void KeyValueStore::DeleteAll() {
  Impl& s = *impl_;
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
}

bool KeyValueStore::HasPendingChanges() const {
  return !impl_->dirty.empty() || impl_->clearAll;
}

bool KeyValueStore::Commit() {
  Impl& s = *impl_;
  if (!HasPendingChanges()) return true;
  if (!s.db.IsOpen()) {
    // Memory only: said so when it started; holding the changes would only
    // make every frame try again.
    s.dirty.clear();
    s.clearAll = false;
    return false;
  }
  std::string error;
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
  s.dirty.clear();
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
  if (HasPendingChanges()) Commit();
}

void KeyValueStore::OnPause(bool paused) {
  if (paused) Commit();
}

void KeyValueStore::OnQuit() {
  Commit();
}

}  // namespace engine
