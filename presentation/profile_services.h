#pragma once
#include <string>
#include <string_view>

namespace lumevard {

// What the widgets and settings ask of the player's profile. The profile answers and makes itself
// the one instance when it wakes; without one, the callers carry on as for a player not yet known.
class ProfileServices {
 public:
  virtual ~ProfileServices() = default;

  // The profile of the game scene; none before it wakes or without a data folder.
  static ProfileServices* Instance() { return instance_; }

  // Texts kept in the device settings are scrambled with the device's identifier, once known.
  virtual bool CanScramble() const = 0;
  virtual std::string EncryptString(std::string_view val) const = 0;
  virtual std::string DecryptString(std::string_view val) const = 0;

  virtual bool OwnsAnyTheme() const = 0;
  virtual bool DoesUserHaveTheme(std::string_view themeId) const = 0;

  // The settings screen: whether the play-mode question was asked, its sign-in buttons (sign in
  // with that provider, or out of it), the kind of sign-in (0 guest, 1 and 2 the two providers)
  // and the links it opens.
  virtual void MarkPlaymodeAsked(bool asked) = 0;
  virtual void FacebookButtonClicked() = 0;
  virtual void GooglePlusButtonClicked() = 0;
  virtual int GetUserType() const = 0;
  virtual const std::string& GetStoreUri() const = 0;
  virtual const std::string& GetSovanteelUri() const = 0;

 protected:
  static void SetInstance(ProfileServices* services) { instance_ = services; }

 private:
  static inline ProfileServices* instance_ = nullptr;
};

}  // namespace lumevard
