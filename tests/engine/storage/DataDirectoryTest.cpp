/*
 * Checks how DataDirectory::Resolve picks its directory: an explicit override first, then
 * XDG_DATA_HOME, then .local/share under HOME. ScopedEnv sets both variables for a case and puts
 * the old values back afterwards, so one case does not affect the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/storage/DataDirectory.h"
#include "tests/support/TestSupport.h"

namespace {

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv {
 public:
  // The old value is copied, as setenv and unsetenv may invalidate the pointer getenv returned.
  // nullopt removes the variable, which is not the same as setting it to an empty string; the
  // cases use both.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Held as a pointer, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, ResolvesInOrderOverrideXdgHome) {
  struct Case {
    const char* what;
    std::optional<std::string> override, xdg, home;
    std::string expected;  // relative to the temp dir
  };
  const Case cases[] = {
      {"override wins", "custom", "xdg", "home", "custom"},
      {"XDG_DATA_HOME", std::nullopt, "xdg", "home", "xdg/enginetest"},
      {"HOME fallback", std::nullopt, std::nullopt, "home", "home/.local/share/enginetest"},
      {"empty XDG_DATA_HOME", std::nullopt, "", "home", "home/.local/share/enginetest"},
      {"relative XDG_DATA_HOME", std::nullopt, "relative/xdg", "home",
       "home/.local/share/enginetest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // Places a path under the temporary directory, but passes on unset, empty and relative values
    // as they are, since those are what the fallback cases test.
    auto under = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
      if (!p || p->empty() || p->starts_with("relative")) return p;
      return (dir.path() / *p).string();
    };
    ScopedEnv xdg("XDG_DATA_HOME", under(c.xdg));
    ScopedEnv home("HOME", under(c.home));
    std::optional<std::filesystem::path> override;
    if (c.override) override = dir.path() / *c.override;

    auto r = engine::DataDirectory::Resolve(override, "enginetest");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, dir.path() / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(r.value));
  }
}

TEST(DataDirectory, FailsWithTheDirectoryNamedWhenItCannotBeCreated) {
  testsupport::TempDir dir;
  // A regular file as the parent makes creation fail whatever permissions the test runs with.
  testsupport::WriteFile(dir / "file", "not a directory");
  auto r = engine::DataDirectory::Resolve(dir / "file" / "data", "enginetest");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find((dir / "file" / "data").string()), std::string::npos) << r.error;

  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  r = engine::DataDirectory::Resolve(std::nullopt, "enginetest");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("--data-dir"), std::string::npos) << r.error;
}

}  // namespace
