// Plane and sphere geometry. A point is [x, y] on the board or [longitude, latitude] in degrees.

const EarthRadiusKm = 6371;
const radians = (degrees) => (degrees * Math.PI) / 180;

export const distance = (a, b) => Math.hypot(b[0] - a[0], b[1] - a[1]);
export const between = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];

export function greatCircleKm([lonA, latA], [lonB, latB]) {
  const haversine = (degrees) => Math.sin(radians(degrees) / 2) ** 2;
  const h = haversine(latB - latA) + Math.cos(radians(latA)) * Math.cos(radians(latB)) * haversine(lonB - lonA);
  return 2 * EarthRadiusKm * Math.asin(Math.sqrt(h));
}

export function area(ring) {
  const twice = ring.reduce((sum, p, i) => sum + p[0] * ring.at(i - 1)[1] - p[1] * ring.at(i - 1)[0], 0);
  return Math.abs(twice) / 2;
}

// The part of a ring inside a rectangle (Sutherland-Hodgman).
export function clip(ring, { left, top, right, bottom }) {
  const edges = [[0, left, 1], [0, right, -1], [1, top, 1], [1, bottom, -1]];
  return edges.reduce((points, [axis, limit, inward]) => points.flatMap((point, i) => {
    const previous = points.at(i - 1);
    const inside = (p) => (p[axis] - limit) * inward >= 0;
    const crossing = inside(point) === inside(previous)
      ? [] : [between(previous, point, (limit - previous[axis]) / (point[axis] - previous[axis]))];
    return inside(point) ? [...crossing, point] : crossing;
  }), ring);
}

function distanceToSegment(point, a, b) {
  const squared = distance(a, b) ** 2;
  const along = squared && ((point[0] - a[0]) * (b[0] - a[0]) + (point[1] - a[1]) * (b[1] - a[1])) / squared;
  return distance(point, between(a, b, Math.min(1, Math.max(0, along))));
}

// Drops the points that lie within `tolerance` of the line through the others (Douglas-Peucker).
export function simplify(points, tolerance) {
  const strays = points.map((point) => distanceToSegment(point, points[0], points.at(-1)));
  const worst = strays.reduce((best, stray, i) => (stray > strays[best] ? i : best), 0);
  if (strays[worst] <= tolerance) return [points[0], points.at(-1)];
  return [...simplify(points.slice(0, worst + 1), tolerance), ...simplify(points.slice(worst), tolerance).slice(1)];
}

// A smooth line through every given point, sampled about every `step` units (centripetal Catmull-Rom).
export function spline(points, step) {
  const padded = [between(points[1], points[0], 2), ...points, between(points.at(-2), points.at(-1), 2)];
  const line = [points[0]];
  for (let i = 0; i + 3 < padded.length; ++i) {
    const p = padded.slice(i, i + 4);
    const knots = [0];
    for (let k = 1; k < 4; ++k) knots.push(knots[k - 1] + Math.sqrt(distance(p[k - 1], p[k])));
    const samples = Math.ceil(distance(p[1], p[2]) / step);
    for (let s = 1; s <= samples; ++s) {
      const t = knots[1] + ((knots[2] - knots[1]) * s) / samples;
      const mix = (a, b, from, to) => between(a, b, (t - knots[from]) / (knots[to] - knots[from]));
      const [a, b, c] = [0, 1, 2].map((k) => mix(p[k], p[k + 1], k, k + 1));
      line.push(mix(mix(a, b, 0, 2), mix(b, c, 1, 3), 1, 2));
    }
  }
  return line;
}

// The line pushed sideways by `amount` at its middle; its ends stay where they are.
export function bow(line, amount) {
  const [from, to] = [line[0], line.at(-1)];
  const length = distance(from, to);
  const normal = [(from[1] - to[1]) / length, (to[0] - from[0]) / length];
  return line.map(([x, y], i) => {
    const t = i / (line.length - 1);
    const push = 4 * t * (1 - t) * amount;
    return [x + normal[0] * push, y + normal[1] * push];
  });
}
