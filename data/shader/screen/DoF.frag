// Depth of field: the blurred picture mixed in by how far the depth lies before the focus
// range (BlurRateNear) or beyond it (BlurRateFar).
uniform sampler2D OrigPic;
uniform sampler2D OrigDepth;
uniform sampler2D BlurPic;
uniform float FocusDepthMin;
uniform float FocusDepthMax;
uniform float BlurRateNear;
uniform float BlurRateFar;
void main() {
    vec2 uv = gl_TexCoord[0].st;
    float d = texture2D(OrigDepth, uv).r;
    float k = d < FocusDepthMin ? (FocusDepthMin - d) * BlurRateNear
            : d > FocusDepthMax ? (d - FocusDepthMax) * BlurRateFar : 0.0;
    gl_FragColor = vec4(mix(texture2D(OrigPic, uv).rgb, texture2D(BlurPic, uv).rgb, clamp(k, 0.0, 1.0)), 1.0);
}
