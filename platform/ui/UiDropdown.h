#pragma once
// UiDropdown: a drop-down list of text options; `value` is the index of the selected one,
// shown in captionText. A click opens the list: the dropdown adds, as the last children of its
// root canvas (so they cover that canvas), a transparent full-screen blocker and on it a list
// with one row per option, below the dropdown (above it when there is no room below). A click
// on a row selects that option and closes the list; a click anywhere else closes it unchanged.
// The list objects are destroyed on closing, and when the dropdown is disabled or destroyed.
// A change of the value runs onValueChanged, then the scene-wired messages (with the index as
// an int argument).

#include <string>
#include <vector>

#include "platform/scene/AssetRef.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"

namespace sn {

class Texture;

class UiDropdown final : public UiSelectable, public IPointerClickHandler {
  SN_COMPONENT(UiDropdown, UiSelectable)

 public:
  Ref<UiText> captionText;
  std::vector<std::string> options;
  float itemHeight = 0;  ///< row height in canvas units; 0: the dropdown's own height
  Color listColor{1, 1, 1, 1};
  AssetRef<Texture> listSprite;
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{0.8f, 0.85f, 1, 1};  ///< the row of the current value
  AssetRef<Texture> itemSprite;
  Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
  UiEvent<int> onValueChanged;
  std::vector<Ref<GameObject>> valueChangedTargets;
  std::vector<std::string> valueChangedMessages;

  static void Describe(TypeBuilder<UiDropdown>& t);

  /// The selected index, within the options (0 when there are none).
  int value() const;
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  /// Shows the selected option in captionText.
  void RefreshShownValue();

  /// Opens the list (nothing when not interactable, without options or outside a canvas).
  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(blocker_); }
  /// The list's row objects while it is open (row i shows option i).
  const std::vector<Ref<GameObject>>& listRows() const { return rows_; }
  /// Called by a row (index >= 0) or the blocker (-1) when clicked.
  void OnItemClicked(int index);

  void RefreshVisuals() override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  void Set(int index, bool notify);
  int ClampIndex(int index) const;

  int value_ = 0;
  Ref<GameObject> blocker_;
  std::vector<Ref<GameObject>> rows_;
};

}  // namespace sn
