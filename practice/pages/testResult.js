/* The results page: one row per section and the total row "合计". */

var COLUMNS = ["type", "sumNum", "RNum", "WNum", "NNum", "sumScore", "score", "rate"];

function resultRow(result, total) {
  var row = document.createElement("tr");
  if (total) row.className = "total";
  COLUMNS.forEach(function (key) {
    var value = result[key] == null ? "" : String(result[key]);
    if (key === "rate") value += "%";
    var cell = PageKit.make("td", key === "RNum" ? "right" : key === "WNum" ? "wrong" : "", value);
    row.appendChild(cell);
  });
  return row;
}

function showSummary(total, title) {
  var summary = document.getElementById("summary");
  summary.textContent = "";
  if (!total) return;
  summary.appendChild(document.createTextNode(title + "正确率 "));
  summary.appendChild(PageKit.make("strong", "", String(total.rate) + "%"));
  summary.appendChild(document.createTextNode("，得分 " + total.score + " / " + total.sumScore));
}

// results as parsed JSON, background colour, font name, title word ("本次" or "本章").
function Load(results, colour, font, title) {
  var list = Array.isArray(results) ? results : [];
  var word = title == null ? "" : String(title);
  PageKit.setBackground(colour);
  PageKit.setFontFamily(font);
  document.getElementById("title").textContent = word + "答题结果";
  var body = document.getElementById("rows");
  body.textContent = "";
  list.forEach(function (result) { body.appendChild(resultRow(result, result.type === "合计")); });
  showSummary(list.filter(function (result) { return result.type === "合计"; })[0], word);
}
