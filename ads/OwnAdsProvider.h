#pragma once
// OwnAdsProvider: the game's own (house) ad, one full-screen picture chosen by the screen's
// orientation. At Init the picture comes from the cache (when updateImage is off and the cached
// file decodes) or is downloaded from the orientation's address with the package identifier and
// "&market=android" appended; a download whose bytes decode as a picture is cached and shown.
// A download that fails, or bytes that are no picture, change nothing: the cache keeps what it
// had and the provider stays as ready as it was.
//
// While the ad is up the game runs at time scale 1 with sound; Close (or GoToUrl, which also
// opens the store page 0.1 s later) hides it, puts time scale and sound back and reports the ad
// finished once. The addresses, the store page and the chance come from the settings resource
// named by `settingsName` when there is one; the scene's values stay otherwise.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdsProvider.h"
#include "platform/net/WebDownloader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace sn {

class Texture;

class OwnAdsProvider : public AdsProvider {
  SN_COMPONENT(OwnAdsProvider, AdsProvider)

 public:
  enum class Orientation { vertical = 0, horizontal = 1 };

  Ref<Canvas> adCanvas;
  Ref<UiImage> imgVertical;
  Ref<UiImage> imgHorizontal;
  Ref<UiImage> img;
  Orientation orientation = Orientation::vertical;
  std::string verticalImageURL;
  std::string horizontalImageURL;
  std::string imageURL;
  bool updateImage = true;
  FinishCallback onFinish;
  bool imageReady = false;
  bool shouldShowBanner = false;
  std::string gameUrl;
  bool audoListenerPause = false;
  float timeScale = 1;
  float volume = 1;
  std::string settingsName = "HouseAdsSettings";
  float connectTimeout = 10;   ///< seconds
  float downloadTimeout = 30;  ///< seconds, the whole download
  int maxImageBytes = 4 * 1024 * 1024;

  static void Describe(TypeBuilder<OwnAdsProvider>& t);

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  void ShowAd(AdType type, FinishCallback onFinish) override;
  bool IsAdReady(AdType type) const override;
  /// ShowAd(interstitial) without a callback, for a UI control.
  void ShowInterstitial();
  void Close();
  void GoToUrl();

  bool isShowing() const { return showing_; }

 private:
  void ApplySettings();
  void Initialize(bool fetchAgain);
  std::string CacheFileName() const;
  /// The largest picture file read or downloaded, in bytes.
  uint64_t ImageByteCap() const;
  void SetPicture(std::shared_ptr<Texture> picture);
  void DownloadEnded(DownloadResult result);
  void ImageDownloaded(const DownloadResult& result);
  void DownloadError(const DownloadResult& result);
  bool StoreFile(const DownloadResult& result, const std::string& fname, std::string& writePath);
  void StartShow();
  void StopShow();
  void OpenURL();
  void Say(const std::string& line);

  DownloadTicket download_;
  bool showing_ = false;
};

}  // namespace sn
