#include "content/Vehicles.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace kl::content {

GameObject* BuildVehicle(GameObject* parent, int number) {
  GameObject* root = GameObject::Create("Vehicle " + std::to_string(number), parent);
  root->setTag("Car");
  auto* body = root->AddComponent<Rigidbody>();
  body->setMass(1200);
  GameObject* shell = GameObject::Create("Body Collider", root);
  shell->setTag("Body Collider");
  auto* box = shell->AddComponent<BoxCollider>();
  box->setSize({1.9f, 1.2f, 4.2f});
  box->setCenter({0, 0.6f, 0});
  root->SetActive(false);
  return root;
}

}  // namespace kl::content
