// lumevard-author: the makers' tool for the built-in level list.
#include <cstdio>
#include <string>
#include <vector>

#include "editors/authoring/ui/author_app.h"

// Bad options end with code 2 and a failed start of the app with 1, both explained on stderr;
// asked-for help goes to stdout with 0. Otherwise the code is what Run returns.
int main(int argc, char** argv) {
  const lumevard::ParsedAuthorOptions parsed = lumevard::ParseAuthorOptions({argv + 1, argv + argc});
  if (parsed.error) {
    std::fprintf(stderr, "lumevard-author: %s\n%s", parsed.error->c_str(), lumevard::AuthorHelpText().c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(lumevard::AuthorHelpText().c_str(), stdout);
    return 0;
  }
  lumevard::AuthorApp app(parsed.options);
  if (!app.error().empty()) {
    std::fprintf(stderr, "lumevard-author: %s\n", app.error().c_str());
    return 1;
  }
  return app.Run();
}
