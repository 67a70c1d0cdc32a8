#pragma once
// What a load asks the network for. The default request has no keywords and no
// test devices, which is what the game builds.
#include <string>
#include <vector>

namespace kl::ads {

class AdRequest {
 public:
  AdRequest& AddKeyword(std::string keyword);
  AdRequest& AddTestDevice(std::string deviceId);

  const std::vector<std::string>& Keywords() const { return keywords_; }
  const std::vector<std::string>& TestDevices() const { return testDevices_; }

 private:
  std::vector<std::string> keywords_;
  std::vector<std::string> testDevices_;
};

}  // namespace kl::ads
