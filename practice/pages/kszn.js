/* The single-question page. The program hands it one HTML text at a time. */

function setBodyHtml(html) {
  PageKit.setHtml(document.getElementById("content"), html);
  window.scrollTo(0, 0);
}

// size in pixels, font name, background colour (an empty colour keeps the background).
function setfont(size, font, colour) {
  PageKit.setFontSize(size);
  PageKit.setFontFamily(font);
  PageKit.setBackground(colour);
}
