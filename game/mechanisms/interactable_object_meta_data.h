#pragma once
#include "engine/core/bind.h"
#include "engine/core/object.h"

namespace cr {

class GameObject;

/// One level event: what a control (button or lever) now says and which control said it. A fresh
/// record is made for every delivery; receivers read it during the call and keep nothing of it.
struct InteractableObjectMetaData {
  CR_STRUCT(InteractableObjectMetaData);

  /// 1: pressed (button) or opened (lever); 0: released or closed.
  int value = 0;
  /// The scene object holding the sending control.
  ObjectRef<GameObject> sender;

  void Init(GameObject& aSender, int aValue);
};

}  // namespace cr
