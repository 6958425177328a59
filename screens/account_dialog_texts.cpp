/*
 * Looks up the account dialog's texts by language and key, and keeps each one after its letters
 * have been spaced. Both public functions go through Spaced, which takes the raw wording from the
 * Written overload for the key's type and stores the finished string on first use. Later calls
 * with the same language and key return the stored string.
 */
#include "screens/account_dialog_texts.h"

#include <array>
#include <map>
#include <string_view>

#include "presentation/letter_spacing.h"

namespace lumevard {
namespace {

using Texts = std::array<std::string_view, 3>;  // English, Chinese, Turkish

// The array order is the language index that Spaced reads with. The line after the switch serves
// only values outside the enumerators.
Texts Written(AccountDialogText text) {
  switch (text) {
    case AccountDialogText::EMAIL: return {"e-mail", "电子邮箱", "e-posta"};
    case AccountDialogText::PASSWORD: return {"password", "密码", "şifre"};
    case AccountDialogText::DISPLAY_NAME: return {"name (for a new account)", "名字（新账户）", "isim (yeni hesap için)"};
    case AccountDialogText::SIGN_IN: return {"sign in", "登录", "giriş yap"};
    case AccountDialogText::CREATE_ACCOUNT: return {"create account", "创建账户", "hesap oluştur"};
    case AccountDialogText::CANCEL: return {"cancel", "取消", "iptal"};
    case AccountDialogText::WAIT: return {"please wait…", "请稍候…", "lütfen bekle…"};
  }
  return {"", "", ""};
}

// Line breaks are set by hand for each language, so a translation may have a different number of
// lines.
Texts Written(platform::AccountProblem problem) {
  switch (problem) {
    case platform::AccountProblem::WRONG_PASSWORD:
      return {"wrong e-mail or password", "电子邮箱或密码错误", "e-posta ya da şifre yanlış"};
    case platform::AccountProblem::ACCOUNT_EXISTS:
      return {"an account with this e-mail\nalready exists", "该电子邮箱已有账户", "bu e-postayla\nbir hesap zaten var"};
    case platform::AccountProblem::INVALID_ENTRY:
      return {"enter an e-mail address\nand a password", "请输入电子邮箱和密码", "bir e-posta adresi\nve şifre gir"};
    case platform::AccountProblem::TOO_MANY_ATTEMPTS:
      return {"too many tries\nplease wait a moment", "尝试次数过多\n请稍后再试", "çok fazla deneme\nlütfen biraz bekle"};
    case platform::AccountProblem::UNREACHABLE:
      return {"the service cannot be reached\ncheck your connection", "无法连接服务\n请检查网络连接",
              "hizmete ulaşılamıyor\nbağlantını kontrol et"};
  }
  return {"", "", ""};
}

// Both Written overloads must stay above this template: the one for AccountProblem would not be
// found through its argument's own namespace.
template <class Key>
const std::string& Spaced(int languageIndex, Key key) {
  // One map exists per key type. A std::map never moves its entries when it grows, so references
  // returned earlier stay valid.
  static std::map<std::pair<int, Key>, std::string> made;
  // An index outside 0 to 2 falls back to English before the lookup, so -1 and 3 share the entry
  // of 0.
  const int language = languageIndex >= 0 && languageIndex < 3 ? languageIndex : 0;
  auto [at, added] = made.try_emplace({language, key});
  if (added) at->second = SpaceLetters(Written(key)[static_cast<std::size_t>(language)]);
  return at->second;
}

}  // namespace

const std::string& AccountDialogTextOf(int languageIndex, AccountDialogText text) { return Spaced(languageIndex, text); }

const std::string& AccountProblemTextOf(int languageIndex, platform::AccountProblem problem) {
  return Spaced(languageIndex, problem);
}

}  // namespace lumevard
