/*
 * Appends to the request's two lists and returns the request itself, so calls can be chained.
 */
#include "platform/ads/AdRequest.h"

#include <utility>

namespace kl::ads {

AdRequest& AdRequest::AddKeyword(std::string keyword) {
  keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest& AdRequest::AddTestDevice(std::string deviceId) {
  testDevices_.push_back(std::move(deviceId));
  return *this;
}

}  // namespace kl::ads
