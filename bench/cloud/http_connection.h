#pragma once
#include <string>
#include <string_view>

namespace cloud_bench {

// One keep-alive HTTP/1.1 connection to the service over loopback, as lean as libpq is on the
// PostgreSQL side: the request goes out in one send and the answer is read by its
// Content-Length, so that the clients' own work weighs on both sides alike.
class HttpConnection {
 public:
  struct Answer {
    int status = 0;  // 0: no answer (the connection failed)
    std::string etag;
    std::string body;
  };

  explicit HttpConnection(int port);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // `headers` are whole lines, each ending in "\r\n".
  Answer Exchange(std::string_view method, std::string_view path, std::string_view headers = {},
                  std::string_view body = {});

 private:
  bool Connect();
  bool Receive();

  int port_;
  int fd_ = -1;
  std::string request_;
  std::string received_;
};

}  // namespace cloud_bench
